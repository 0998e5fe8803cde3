// Presenting through an SDL renderer: the frame's changed rows are converted into a streaming texture, which
// the GPU scales into the window and shows at the display's refresh.
#include "platform/host/sdl/present/texture_presenter.h"

#include <SDL2/SDL_render.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host/sdl/present/changed_rows.h"
#include "platform/host/sdl/present/row_converter.h"

namespace host {
namespace {

constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGB888;

// True when the renderer draws through OpenGL that Mesa rasterises on the CPU.
bool RasterisesInSoftware(const SDL_RendererInfo& info) {
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  const std::string_view name = info.name != nullptr ? info.name : "";
  if (name.substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* renderer = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (renderer == nullptr) return false;
  std::string lower(reinterpret_cast<const char*>(renderer));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(software) != std::string::npos) return true;
  return false;
}

class TexturePresenter : public WindowPresenter {
 public:
  TexturePresenter(SDL_Renderer* renderer, Scaling scaling, bool pacesItself)
      : renderer_(renderer), scaling_(scaling), pacesItself_(pacesItself) {
    if (SDL_PixelFormat* format = SDL_AllocFormat(kTextureFormat)) {
      colors_.BuildColors(*format);
      SDL_FreeFormat(format);
    }
  }
  TexturePresenter(const TexturePresenter&) = delete;
  TexturePresenter& operator=(const TexturePresenter&) = delete;
  ~TexturePresenter() override {
    // The renderer's teardown talks to the display, which would wait for a lost one for good.
    if (abandoned_) return;
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  void Draw(const Frame& frame) override;
  // Waits for the display's refresh when the renderer is on vsync.
  void Show() override { SDL_RenderPresent(renderer_); }
  void Invalidate() override { uploadAll_ = true; }
  bool PacesItself() const override { return pacesItself_; }
  void Abandon() override { abandoned_ = true; }

 private:
  bool PrepareTexture(const Frame& frame);
  // Uploads the band of rows that changed since the last frame (as the frame marks them, when it does); true
  // when there was one.
  bool UploadChangedRows(const Frame& frame, bool all);
  // For the smoothed scaling: the frame enlarged by whole multiples, nearest pixel, drawn when it changed (the
  // frame's own texture when the enlarged one cannot be made).
  SDL_Texture* Enlarged(const SDL_Rect& place, bool changed);

  SDL_Renderer* renderer_;
  Scaling scaling_;
  bool pacesItself_;
  bool abandoned_ = false;
  RowConverter colors_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int depth_ = 0;
  bool uploadAll_ = true;
  // The rows of the frame last uploaded.
  ChangedRows changedRows_;
  SDL_Texture* enlarged_ = nullptr;
  int enlargedWidth_ = 0;
  int enlargedHeight_ = 0;
};

void TexturePresenter::Draw(const Frame& frame) {
  if (!Readable(frame) || !PrepareTexture(frame)) return;
  const bool newPalette = frame.bitsPerPixel == 8 && colors_.PreparePalette(frame);
  const bool all = changedRows_.Start(frame, std::exchange(uploadAll_, false) || newPalette);
  const bool changed = UploadChangedRows(frame, all);
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const PictureFit fit = PlacePicture(outputWidth, outputHeight, frame.width, frame.height, scaling_);
  const SDL_Rect place{.x = fit.x, .y = fit.y, .w = fit.width, .h = fit.height};
  SDL_Texture* picture = scaling_ == Scaling::Sharp ? Enlarged(place, changed) : texture_;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, picture, nullptr, &place);
}

bool TexturePresenter::PrepareTexture(const Frame& frame) {
  if (texture_ != nullptr && frame.width == width_ && frame.height == height_ && frame.bitsPerPixel == depth_)
    return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
  if (texture_ == nullptr) return false;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  width_ = frame.width;
  height_ = frame.height;
  depth_ = frame.bitsPerPixel;
  changedRows_.Resize(width_, height_, depth_);
  uploadAll_ = true;
  return true;
}

bool TexturePresenter::UploadChangedRows(const Frame& frame, bool all) {
  int first = frame.height;
  int end = 0;
  for (int row = 0; row < frame.height; ++row) {
    if (!changedRows_.Take(frame, row, all)) continue;
    first = std::min(first, row);
    end = row + 1;
  }
  if (end <= first) return false;
  const SDL_Rect band{.x = 0, .y = first, .w = width_, .h = end - first};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &band, &pixels, &pitch) != 0) {
    uploadAll_ = true;
    return false;
  }
  for (int row = first; row < end; ++row)
    colors_.ConvertRow(
        frame, row,
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t{row - first} * pitch));
  SDL_UnlockTexture(texture_);
  return true;
}

SDL_Texture* TexturePresenter::Enlarged(const SDL_Rect& place, bool changed) {
  const int width = width_ * std::max(1, (place.w + width_ - 1) / width_);
  const int height = height_ * std::max(1, (place.h + height_ - 1) / height_);
  if (width != enlargedWidth_ || height != enlargedHeight_) {
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    enlargedWidth_ = width;
    enlargedHeight_ = height;
    if (enlarged_ != nullptr) {
      SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
    }
    changed = true;
  }
  // Larger than the GPU takes (not tried again at this size): the picture is still shown, nearest pixel.
  if (enlarged_ == nullptr) return texture_;
  if (changed) {
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  return enlarged_;
}

}  // namespace

std::unique_ptr<WindowPresenter> MakeTexturePresenter(SDL_Window& window, Scaling scaling, bool onlyOnAGpu) {
  SDL_Renderer* renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) return nullptr;
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
  const bool software = !known || RasterisesInSoftware(info);
  const bool targets = known && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  if ((onlyOnAGpu && software) || (scaling == Scaling::Sharp && !targets)) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  // A display refresh paces the presents only when a GPU shows them; software OpenGL returns at once.
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !software;
  return std::make_unique<TexturePresenter>(renderer, scaling, vsync);
}

}  // namespace host
