// Converting the game's 8-, 16- and 32-bit frames into an SDL surface, scaled by precomputed tables.
//
// Why this path (measured by bench/bench_host.cpp, 800 x 600 x 16 shown full screen): on a CPU with AVX-512
// each picture row is made in one pass from its frame row, 32 pixels at a time: one masked load of the frame
// pixels the run shows, one word permute that spreads them over the run's columns, the widening to 32 bits,
// and two stores into the window surface. Under SDL's dummy driver (a 1024 x 768 desktop) that takes about
// 0.3 to 0.37 of the time of SDL's own RGB565 blit onto a window surface, which does not even scale; the
// copy of the frame kept for the comparison below is a fifth of it. With AVX2 only, each frame row is
// converted once, sixteen pixels at a time, into a row buffer and spread from there with one permute per
// eight pixels (0.35 to 0.5 of SDL's blit); doing that in one pass with 256-bit registers was slower, the
// in-lane shuffles costing more than the buffer. Splitting this picture over two threads doubled its time:
// waking a helper costs more than the half it would save. Under X11 without a
// GPU, SDL's default window surface goes through OpenGL in software: about 5 ms a frame against 1.3 ms
// for the plain shared-memory framebuffer that sdl_screen.cpp asks for, where the X server's copy of the
// picture takes most of the time. A streaming texture on SDL's OpenGL renderer took about 6 ms, on its
// software renderer 30 ms, so neither is used.
//
// The game redraws its whole canvas every frame, but most of it is often what was shown before. A copy of the
// last frame drawn, compared row by row (memcmp stops at the first difference), leaves the unchanged rows
// alone. A frame that says which of its rows changed (the primary surface marks them as it is written) is
// trusted instead, and neither compared nor copied. Only the band of picture rows written goes to the window. The comparison costs a read of the frame
// and its copy, about a fifth of converting and scaling it; a changed row costs its copy on top, so a frame
// that changed everywhere takes about a quarter longer than it would without the copy (bench_host.cpp
// measures that case).
//
// At 1920 x 1080 and more the picture is written in bands on a few threads (bench_present.cpp): once the
// frame's changed rows are taken into the copy, each thread converts and scales its own band. A picture
// larger than the cache is written with stores that bypass it, which saves reading each line of the window
// surface in before overwriting it.
#include "platform/host/sdl/present/sdl_present.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

namespace host {
namespace {

// Pictures of more pixels than this are split over threads, one per this many pixels, at most kMaxThreads.
// (At 1920 x 1080 one thread is as fast as two: waking a helper costs what it would save.)
constexpr std::int64_t kPixelsPerThread = 2 << 20;
constexpr int kMaxThreads = 4;
// Pictures of more bytes than this are written past the cache.
constexpr std::int64_t kStreamingBytes = std::int64_t{8} << 20;

// Expands a channel of `bits` bits to 8 by repeating its high bits, so full intensity stays full.
int Expand(int value, int bits) { return (value << (8 - bits)) | (value >> (2 * bits - 8)); }

// Each output pixel shows the source pixel under its centre.
void FillTable(std::vector<int>& table, int outputSize, int sourceSize) {
  table.resize(static_cast<std::size_t>(outputSize));
  for (int i = 0; i < outputSize; ++i)
    table[static_cast<std::size_t>(i)] = PictureCoordinate(i, 0, outputSize, sourceSize);
}

// The byte layout of a format the wide R5G6B5 conversion writes, if it is one.
std::optional<ByteLayout> LayoutOf(const SDL_PixelFormat& format) {
  if (format.BytesPerPixel != 4 || format.Rloss != 0 || format.Gloss != 0 || format.Bloss != 0) return std::nullopt;
  const bool alphaFitsByte3 = format.Amask == 0 || format.Amask == 0xFF000000u;
  const bool rgb = format.Rshift == 16 && format.Bshift == 0;
  const bool bgr = format.Rshift == 0 && format.Bshift == 16;
  if (format.Gshift != 8 || !alphaFitsByte3 || (!rgb && !bgr)) return std::nullopt;
  return ByteLayout{.redInByte0 = bgr, .alwaysSet = format.Amask};
}

template <typename Pixel>
const Pixel* FrameRow(const Frame& frame, int row) {
  return reinterpret_cast<const Pixel*>(static_cast<const std::uint8_t*>(frame.pixels) +
                                        std::ptrdiff_t{row} * frame.pitch);
}

int ThreadsFor(const PictureFit& fit) {
  const std::int64_t pixels = std::int64_t{fit.width} * fit.height;
  const auto wanted = static_cast<int>((pixels + kPixelsPerThread - 1) / kPixelsPerThread);
  const int available = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(wanted, 1, std::min(kMaxThreads, available));
}

}  // namespace

Presenter::~Presenter() { SDL_FreeSurface(staging_); }

SDL_Rect Presenter::Draw(const Frame& frame, SDL_Surface& target) {
  const int depth = frame.bitsPerPixel;
  if ((depth != 8 && depth != 16 && depth != 32) || frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0)
    return {};
  const Geometry geometry{.target = &target,
                          .targetWidth = target.w,
                          .targetHeight = target.h,
                          .targetPitch = target.pitch,
                          .targetPixels = target.pixels,
                          .targetFormat = target.format->format,
                          .frameWidth = frame.width,
                          .frameHeight = frame.height,
                          .frameDepth = depth};
  if (geometry != geometry_) Prepare(geometry, target);
  if (fit_.width == 0) return {};
  SDL_Surface& drawing = staging_ != nullptr ? *staging_ : target;
  const bool marked = frame.rowsChanged != nullptr;
  if (SDL_MUSTLOCK(&drawing) && SDL_LockSurface(&drawing) != 0) {
    // A whole redraw stays due, and becomes due when the rows this frame marked go undrawn.
    drawAll_ = drawAll_ || marked;
    return {};
  }
  // The copy is not kept up while frames say which rows changed; a frame that does not is drawn whole.
  const bool all = std::exchange(drawAll_, false) || (!marked && std::exchange(copyBehind_, false));
  copyBehind_ = copyBehind_ || marked;
  const bool newPalette = depth == 8 && colors_.PreparePalette(frame);
  // The changed rows are all taken into the copy first, so that the bands may read them in any order.
  bool anyChanged = false;
  for (int row = 0; row < frame.height; ++row) {
    rowChanged_[static_cast<std::size_t>(row)] = TakeChangedRow(frame, row, all || newPalette) ? 1 : 0;
    anyChanged = anyChanged || rowChanged_[static_cast<std::size_t>(row)] != 0;
  }
  Band band{.first = fit_.height, .end = 0};
  if (anyChanged) {
    const int x = staging_ != nullptr ? 0 : fit_.x;
    const int y = staging_ != nullptr ? 0 : fit_.y;
    auto* origin = static_cast<std::uint8_t*>(drawing.pixels) + std::ptrdiff_t{y} * drawing.pitch + x * 4;
    auto drawPart = [&](int index) { DrawPart(frame, origin, drawing.pitch, parts_[static_cast<std::size_t>(index)]); };
    if (pool_ != nullptr)
      pool_->Run(static_cast<int>(parts_.size()), drawPart);
    else
      drawPart(0);
    for (const Part& part : parts_) {
      if (part.written.end <= part.written.first) continue;
      band = {.first = std::min(band.first, part.written.first), .end = std::max(band.end, part.written.end)};
    }
  }
  if (SDL_MUSTLOCK(&drawing)) SDL_UnlockSurface(&drawing);
  if (band.end <= band.first) band = {.first = 0, .end = 0};
  SDL_Rect written{.x = fit_.x, .y = fit_.y + band.first, .w = fit_.width, .h = band.end - band.first};
  if (staging_ != nullptr && written.h > 0) {
    SDL_Rect from{.x = 0, .y = band.first, .w = fit_.width, .h = written.h};
    SDL_Rect place = written;
    SDL_BlitSurface(staging_, &from, &target, &place);
  }
  // A fresh target has its bars just painted as well.
  return all ? SDL_Rect{.x = 0, .y = 0, .w = target.w, .h = target.h} : written;
}

void Presenter::Prepare(const Geometry& geometry, SDL_Surface& target) {
  geometry_ = geometry;
  drawAll_ = true;
  fit_ = PlacePicture(target.w, target.h, geometry.frameWidth, geometry.frameHeight, scaling_);
  smooth_ = scaling_ == Scaling::Sharp;
  PrepareColumns(geometry.frameWidth);
  FillTable(sourceRow_, fit_.height, geometry.frameHeight);
  rowTaps_.clear();
  if (smooth_)
    for (int y = 0; y < fit_.height; ++y) rowTaps_.push_back(SharpTap(y, fit_.height, geometry.frameHeight));
  shownRowBytes_ = static_cast<std::size_t>(geometry.frameWidth) * static_cast<std::size_t>(geometry.frameDepth / 8);
  shownRows_.resize(shownRowBytes_ * static_cast<std::size_t>(geometry.frameHeight));
  rowChanged_.assign(static_cast<std::size_t>(geometry.frameHeight), 0);
  SDL_FillRect(&target, nullptr, SDL_MapRGB(target.format, 0, 0, 0));
  SDL_FreeSurface(staging_);
  staging_ = nullptr;
  // The smoothed scaling mixes 8-bit channels, so it draws other formats through the 32-bit picture too.
  if (target.format->BytesPerPixel != 4 || (smooth_ && !LayoutOf(*target.format))) PrepareStaging();
  const SDL_PixelFormat* drawing = staging_ != nullptr ? staging_->format : target.format;
  if (drawing->format != colors_.Format()) colors_.BuildColors(*drawing);
  streaming_ = staging_ == nullptr && std::int64_t{fit_.width} * fit_.height * 4 > kStreamingBytes;
  columnPicks_.resize((sourceColumn_.size() + kSpreadRun - 1) / kSpreadRun * kSpreadRun);
  spreads565_ = HaveWide512Kernels() && !streaming_ && !columnsUnscaled_ && !smooth_ && geometry.frameDepth == 16 &&
                colors_.Layout().has_value() &&
                Spread565Picks(sourceColumn_.data(), fit_.width, columnPicks_.data());
  PrepareParts(geometry.frameWidth);
}

void Presenter::PrepareColumns(int frameWidth) {
  FillTable(sourceColumn_, fit_.width, frameWidth);
  columnsUnscaled_ = fit_.width == frameWidth && !smooth_;
  columnOffset_.resize(sourceColumn_.size());
  wideScaling_ = HaveWideKernels();
  for (std::size_t x = 0; x < sourceColumn_.size(); ++x) {
    columnOffset_[x] = sourceColumn_[x] - sourceColumn_[x - x % 8];
    // A run of 8 outputs must come from at most 8 inputs, which holds unless the picture is scaled down.
    if (columnOffset_[x] > 7) wideScaling_ = false;
  }
  secondColumn_.clear();
  columnWeight_.clear();
  if (!smooth_) return;
  for (int x = 0; x < fit_.width; ++x) {
    const SmoothTap tap = SharpTap(x, fit_.width, frameWidth);
    sourceColumn_[static_cast<std::size_t>(x)] = tap.first;
    secondColumn_.push_back(tap.second);
    columnWeight_.push_back(tap.weight);
  }
}

// One part a thread; the pool is started once, for the most threads any picture has needed.
void Presenter::PrepareParts(int frameWidth) {
  const int threads = ThreadsFor(fit_);
  if (threads > 1 && (pool_ == nullptr || pool_->Threads() < threads))
    pool_ = std::make_unique<WorkerPool>(threads - 1);
  const int count = threads > 1 ? pool_->Threads() : 1;
  parts_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Part& part = parts_[static_cast<std::size_t>(i)];
    part.firstRow = static_cast<int>(std::int64_t{fit_.height} * i / count);
    part.endRow = static_cast<int>(std::int64_t{fit_.height} * (i + 1) / count);
    part.converted.assign(static_cast<std::size_t>(frameWidth) + 8, 0);
    for (std::vector<std::uint32_t>& row : part.scaled)
      row.assign(smooth_ ? static_cast<std::size_t>(fit_.width) : 0, 0);
  }
  if (count == 1) pool_.reset();
}

// A target that is not 32-bit gets the picture through a 32-bit surface of the picture's size, which SDL
// then converts while blitting it on unscaled.
void Presenter::PrepareStaging() {
  staging_ = SDL_CreateRGBSurfaceWithFormat(0, fit_.width, fit_.height, 32, SDL_PIXELFORMAT_RGB888);
  if (staging_ == nullptr) fit_ = {.x = 0, .y = 0, .width = 0, .height = 0};
}

void RowConverter::BuildColors(const SDL_PixelFormat& format) {
  format_ = format.format;
  layout_ = LayoutOf(format);
  for (int v = 0; v < 256; ++v) {
    const auto c = static_cast<Uint8>(v);
    red_[v] = SDL_MapRGB(&format, c, 0, 0);
    green_[v] = SDL_MapRGB(&format, 0, c, 0);
    blue_[v] = SDL_MapRGB(&format, 0, 0, c);
  }
  from565_.resize(65536);
  for (int p = 0; p < 65536; ++p)
    from565_[p] = red_[Expand(p >> 11, 5)] | green_[Expand((p >> 5) & 63, 6)] | blue_[Expand(p & 31, 5)];
}

bool RowConverter::PreparePalette(const Frame& frame) {
  bool changed = false;
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t c = frame.palette != nullptr ? frame.palette[i] : 0;
    const std::uint32_t color = red_[(c >> 16) & 255] | green_[(c >> 8) & 255] | blue_[c & 255];
    changed = changed || color != palette_[i];
    palette_[i] = color;
  }
  return changed;
}

bool Presenter::TakeChangedRow(const Frame& frame, int row, bool all) {
  if (frame.rowsChanged != nullptr) return all || frame.rowsChanged[row] != 0;
  const auto* now = static_cast<const std::uint8_t*>(frame.pixels) + std::ptrdiff_t{row} * frame.pitch;
  std::uint8_t* shown = shownRows_.data() + static_cast<std::size_t>(row) * shownRowBytes_;
  if (!all && std::memcmp(now, shown, shownRowBytes_) == 0) return false;
  std::memcpy(shown, now, shownRowBytes_);
  return true;
}

void RowConverter::ConvertRow(const Frame& frame, int row, std::uint32_t* out) const {
  const int count = frame.width;
  if (frame.bitsPerPixel == 16) {
    const std::uint16_t* in = FrameRow<std::uint16_t>(frame, row);
    if (layout_ && HaveWideKernels())
      Convert565Wide(in, out, count, *layout_);
    else
      ConvertByTable(in, out, count, from565_.data());
  } else if (frame.bitsPerPixel == 8) {
    ConvertByTable(FrameRow<std::uint8_t>(frame, row), out, count, palette_.data());
  } else {
    ConvertByChannels(FrameRow<std::uint32_t>(frame, row), out, count, red_.data(), green_.data(), blue_.data());
  }
}

// A changed frame row is converted once and then spread over the part's picture rows that show it, or
// converted straight into the output when the columns are not scaled. (Repeating a row by copying the output
// row above is slower: the rows of a window surface are often exactly 4 KiB apart, and reading just behind a
// write at that distance stalls the CPU.)
void Presenter::DrawPart(const Frame& frame, std::uint8_t* origin, int pitch, Part& part) const {
  part.written = {.first = part.endRow, .end = part.firstRow};
  if (smooth_) {
    DrawPartSmooth(frame, origin, pitch, part);
    return;
  }
  std::uint32_t* converted = part.converted.data();
  int convertedRow = -1;
  for (int row = part.firstRow; row < part.endRow; ++row) {
    const int source = sourceRow_[static_cast<std::size_t>(row)];
    if (rowChanged_[static_cast<std::size_t>(source)] == 0) continue;
    part.written = {.first = std::min(part.written.first, row), .end = row + 1};
    auto* out = reinterpret_cast<std::uint32_t*>(origin + std::ptrdiff_t{row} * pitch);
    if (columnsUnscaled_) {
      colors_.ConvertRow(frame, source, out);
      continue;
    }
    if (spreads565_) {
      Convert565Scaled512(FrameRow<std::uint16_t>(frame, source), frame.width, out, sourceColumn_.data(),
                          columnPicks_.data(), fit_.width, *colors_.Layout());
      continue;
    }
    if (convertedRow != source) colors_.ConvertRow(frame, source, converted);
    convertedRow = source;
    if (streaming_ && wideScaling_)
      ScaleRowWideStreaming(converted, out, sourceColumn_.data(), fit_.width);
    else if (wideScaling_)
      ScaleRowWide(converted, out, sourceColumn_.data(), columnOffset_.data(), fit_.width);
    else
      ScaleRow(converted, out, sourceColumn_.data(), fit_.width);
  }
  if (streaming_) FinishStreaming();
}

void Presenter::DrawPartSmooth(const Frame& frame, std::uint8_t* origin, int pitch, Part& part) const {
  part.scaledRow = {-1, -1};
  for (int row = part.firstRow; row < part.endRow; ++row) {
    const SmoothTap& tap = rowTaps_[static_cast<std::size_t>(row)];
    const bool changed = rowChanged_[static_cast<std::size_t>(tap.first)] != 0 ||
                         (tap.weight != 0 && rowChanged_[static_cast<std::size_t>(tap.second)] != 0);
    if (!changed) continue;
    part.written = {.first = std::min(part.written.first, row), .end = row + 1};
    auto* out = reinterpret_cast<std::uint32_t*>(origin + std::ptrdiff_t{row} * pitch);
    const std::uint32_t* upper = SmoothRow(frame, tap.first, part);
    if (tap.weight == 0)
      std::memcpy(out, upper, static_cast<std::size_t>(fit_.width) * 4);
    else
      BlendRows(upper, SmoothRow(frame, tap.second, part), tap.weight, out, fit_.width);
  }
}

// The rows come in increasing order, so the cache entry of the lower row is the one to replace.
const std::uint32_t* Presenter::SmoothRow(const Frame& frame, int row, Part& part) const {
  for (std::size_t i = 0; i < 2; ++i)
    if (part.scaledRow[i] == row) return part.scaled[i].data();
  const std::size_t slot = part.scaledRow[0] < part.scaledRow[1] ? 0 : 1;
  colors_.ConvertRow(frame, row, part.converted.data());
  BlendColumns(part.converted.data(), part.scaled[slot].data(), sourceColumn_.data(), secondColumn_.data(),
               columnWeight_.data(), fit_.width);
  part.scaledRow[slot] = row;
  return part.scaled[slot].data();
}

}  // namespace host
