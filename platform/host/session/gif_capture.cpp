// The GIF capture: an exact palette for frames of up to 256 colours, giflib's median cut for the others,
// every frame whole, so the same frames always give the same bytes.
#include "platform/host/session/gif_capture.h"

#include <gif_lib.h>

#include <cstdio>

#include "platform/host/session/frame_pixels.h"

namespace host {
namespace {

constexpr int kSlots = 1024;  // open-addressed colour table, four times the most colours kept
constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

GifFileType* Gif(void* gif) { return static_cast<GifFileType*>(gif); }

std::size_t SlotOf(std::uint32_t color) { return (color * 2654435761u) >> 22; }

// Milliseconds since the first frame as whole hundredths of a second, rounded, so delays add up to the clock.
int Centiseconds(std::uint64_t ms) { return static_cast<int>((ms + 5) / 10); }

}  // namespace

GifCapture::GifCapture(void* gif, std::string fileName) : gif_(gif), fileName_(std::move(fileName)) {}

std::unique_ptr<GifCapture> GifCapture::Open(const std::string& fileName) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(fileName.c_str(), false, &error);
  if (gif == nullptr) {
    std::fprintf(stderr, "vantel: VANTEL_CAPTURE=%s: cannot create it: %s\n", fileName.c_str(), GifErrorString(error));
    return nullptr;
  }
  EGifSetGifVersion(gif, true);
  return std::unique_ptr<GifCapture>(new GifCapture(gif, fileName));
}

GifCapture::~GifCapture() {
  if (holding_) WriteHeld(lastDelay_);
  int error = 0;
  if (EGifCloseFile(Gif(gif_), &error) != GIF_OK && !failed_)
    std::fprintf(stderr, "vantel: capture %s: %s\n", fileName_.c_str(), GifErrorString(error));
}

void GifCapture::Fail(const char* what) {
  if (!failed_) std::fprintf(stderr, "vantel: capture %s: %s\n", fileName_.c_str(), what);
  failed_ = true;
}

void GifCapture::Add(const Frame& frame, std::uint64_t timeMs) {
  if (failed_ || !Readable(frame)) return;
  if (!started_) {
    started_ = true;
    width_ = frame.width;
    height_ = frame.height;
    firstTime_ = timeMs;
    static const std::uint8_t kLoopForever[] = {1, 0, 0};
    if (EGifPutScreenDesc(Gif(gif_), width_, height_, 8, 0, nullptr) != GIF_OK ||
        EGifPutExtensionLeader(Gif(gif_), APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(Gif(gif_), 11, "NETSCAPE2.0") != GIF_OK ||
        EGifPutExtensionBlock(Gif(gif_), 3, kLoopForever) != GIF_OK || EGifPutExtensionTrailer(Gif(gif_)) != GIF_OK)
      return Fail("cannot write the header");
  }
  // The picture keeps the first frame's size; a frame of another size is left out.
  if (frame.width != width_ || frame.height != height_) return;
  if (holding_) {
    const int delay = Centiseconds(timeMs - firstTime_) - Centiseconds(heldTime_ - firstTime_);
    WriteHeld(delay);
    lastDelay_ = delay > 0 ? delay : lastDelay_;
  }
  Index(frame);
  heldTime_ = timeMs;
  holding_ = true;
}

void GifCapture::Index(const Frame& frame) {
  const auto pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  rgb_.resize(pixels);
  indices_.resize(pixels);
  for (int y = 0; y < height_; ++y) FrameRowRgb(frame, y, rgb_.data() + static_cast<std::size_t>(y) * width_);
  slotColor_.assign(kSlots, kEmpty);
  slotIndex_.assign(kSlots, 0);
  palette_.clear();
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint32_t color = rgb_[i];
    std::size_t slot = SlotOf(color);
    while (slotColor_[slot] != kEmpty && slotColor_[slot] != color) slot = (slot + 1) % kSlots;
    if (slotColor_[slot] == kEmpty) {
      if (palette_.size() == 256) break;
      slotColor_[slot] = color;
      slotIndex_[slot] = static_cast<std::int16_t>(palette_.size());
      palette_.push_back(color);
    }
    indices_[i] = static_cast<std::uint8_t>(slotIndex_[slot]);
    if (i + 1 == pixels) return;
  }
  // More than 256 colours: one median-cut palette for the frame.
  std::vector<GifByteType> red(pixels), green(pixels), blue(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    red[i] = static_cast<GifByteType>(rgb_[i] >> 16);
    green[i] = static_cast<GifByteType>(rgb_[i] >> 8);
    blue[i] = static_cast<GifByteType>(rgb_[i]);
  }
  GifColorType colors[256];
  int count = 256;
  if (GifQuantizeBuffer(static_cast<unsigned>(width_), static_cast<unsigned>(height_), &count, red.data(), green.data(),
                        blue.data(), indices_.data(), colors) != GIF_OK)
    return Fail("cannot reduce a frame to 256 colours");
  palette_.clear();
  for (int i = 0; i < count; ++i)
    palette_.push_back((std::uint32_t{colors[i].Red} << 16) | (std::uint32_t{colors[i].Green} << 8) | colors[i].Blue);
}

void GifCapture::WriteHeld(int delayCentiseconds) {
  holding_ = false;
  if (failed_) return;
  const int bits = GifBitSize(static_cast<int>(palette_.size()));
  GifColorType colors[256] = {};
  for (std::size_t i = 0; i < palette_.size(); ++i)
    colors[i] = {.Red = static_cast<GifByteType>(palette_[i] >> 16),
                 .Green = static_cast<GifByteType>(palette_[i] >> 8),
                 .Blue = static_cast<GifByteType>(palette_[i])};
  ColorMapObject* map = GifMakeMapObject(1 << bits, colors);
  // Each frame covers the whole picture and stays in place under the next.
  const GraphicsControlBlock control = {.DisposalMode = DISPOSE_DO_NOT,
                                        .UserInputFlag = false,
                                        .DelayTime = delayCentiseconds,
                                        .TransparentColor = NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
  bool ok = map != nullptr && EGifPutExtension(Gif(gif_), GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK &&
            EGifPutImageDesc(Gif(gif_), 0, 0, width_, height_, false, map) == GIF_OK;
  for (int y = 0; ok && y < height_; ++y)
    ok = EGifPutLine(Gif(gif_), indices_.data() + static_cast<std::size_t>(y) * width_, width_) == GIF_OK;
  GifFreeMapObject(map);
  if (!ok) Fail("cannot write a frame");
}

}  // namespace host
