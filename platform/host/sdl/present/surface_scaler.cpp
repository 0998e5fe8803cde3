// Converting the game's 8-, 16- and 32-bit frames into an SDL surface, scaled by precomputed tables.
//
// The host scales here rather than through SDL: SDL's own RGB565 blit onto a window surface, which does not
// even scale, takes two to three times as long, and a streaming texture without a GPU longer still. Each
// picture row is made from its frame row in as few passes as the CPU allows, only the rows whose frame rows
// changed are written, and a large picture is shared out over a few threads. docs/present-path.md has the
// measures behind each of these choices.
#include "platform/host/sdl/present/surface_scaler.h"

#include <SDL2/SDL_pixels.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <thread>
#include <utility>

namespace host {
namespace {

// Pictures of more pixels than this are split over threads, one per this many pixels, at most kMaxThreads.
// (At 1920 x 1080 one thread is as fast as two: waking a helper costs what it would save.)
constexpr std::int64_t kPixelsPerThread = 2 << 20;
constexpr int kMaxThreads = 4;
// A build without threads (the browser's) scales on the calling thread alone.
#ifdef VANTEL_NO_THREADS
constexpr bool kThreadsAllowed = false;
#else
constexpr bool kThreadsAllowed = true;
#endif
// Pictures of more bytes than this are written past the cache.
constexpr std::int64_t kStreamingBytes = std::int64_t{8} << 20;

// Each output pixel shows the source pixel under its centre.
void FillTable(std::vector<int>& table, int outputSize, int sourceSize) {
  table.resize(static_cast<std::size_t>(outputSize));
  for (int i = 0; i < outputSize; ++i)
    table[static_cast<std::size_t>(i)] = PictureCoordinate(i, 0, outputSize, sourceSize);
}

int ThreadsFor(const PictureFit& fit) {
  const std::int64_t pixels = std::int64_t{fit.width} * fit.height;
  const auto wanted = static_cast<int>((pixels + kPixelsPerThread - 1) / kPixelsPerThread);
  const int available = kThreadsAllowed ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1;
  return std::clamp(wanted, 1, std::min(kMaxThreads, available));
}

}  // namespace

SurfaceScaler::~SurfaceScaler() { SDL_FreeSurface(staging_); }

SDL_Rect SurfaceScaler::Draw(const Frame& frame, SDL_Surface& target) {
  if (!Readable(frame)) return {};
  const int depth = frame.bitsPerPixel;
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
  const bool all = changedRows_.Start(frame, std::exchange(drawAll_, false));
  const bool newPalette = depth == 8 && colors_.PreparePalette(frame);
  // The changed rows are all taken into the copy first, so that the bands may read them in any order.
  bool anyChanged = false;
  for (int row = 0; row < frame.height; ++row) {
    rowChanged_[static_cast<std::size_t>(row)] = changedRows_.Take(frame, row, all || newPalette) ? 1 : 0;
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

void SurfaceScaler::Prepare(const Geometry& geometry, SDL_Surface& target) {
  geometry_ = geometry;
  drawAll_ = true;
  fit_ = PlacePicture(target.w, target.h, geometry.frameWidth, geometry.frameHeight, scaling_);
  smooth_ = scaling_ == Scaling::Sharp;
  PrepareColumns(geometry.frameWidth);
  FillTable(sourceRow_, fit_.height, geometry.frameHeight);
  rowTaps_.clear();
  if (smooth_)
    for (int y = 0; y < fit_.height; ++y) rowTaps_.push_back(SharpTap(y, fit_.height, geometry.frameHeight));
  changedRows_.Resize(geometry.frameWidth, geometry.frameHeight, geometry.frameDepth);
  rowChanged_.assign(static_cast<std::size_t>(geometry.frameHeight), 0);
  SDL_FillRect(&target, nullptr, SDL_MapRGB(target.format, 0, 0, 0));
  SDL_FreeSurface(staging_);
  staging_ = nullptr;
  // The smoothed scaling mixes 8-bit channels, so it draws other formats through the 32-bit picture too.
  if (target.format->BytesPerPixel != 4 || (smooth_ && !ByteLayoutOf(*target.format))) PrepareStaging();
  const SDL_PixelFormat* drawing = staging_ != nullptr ? staging_->format : target.format;
  if (drawing->format != colors_.Format()) colors_.BuildColors(*drawing);
  streaming_ = staging_ == nullptr && std::int64_t{fit_.width} * fit_.height * 4 > kStreamingBytes;
  columnPicks_.resize((sourceColumn_.size() + kSpreadRun - 1) / kSpreadRun * kSpreadRun);
  spreads565_ = HaveWide512Kernels() && !streaming_ && !columnsUnscaled_ && !smooth_ && geometry.frameDepth == 16 &&
                colors_.Layout().has_value() && Spread565Picks(sourceColumn_.data(), fit_.width, columnPicks_.data());
  PrepareParts(geometry.frameWidth);
}

void SurfaceScaler::PrepareColumns(int frameWidth) {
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
void SurfaceScaler::PrepareParts(int frameWidth) {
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
void SurfaceScaler::PrepareStaging() {
  staging_ = SDL_CreateRGBSurfaceWithFormat(0, fit_.width, fit_.height, 32, SDL_PIXELFORMAT_RGB888);
  if (staging_ == nullptr) fit_ = {.x = 0, .y = 0, .width = 0, .height = 0};
}

// A changed frame row is converted once and then spread over the part's picture rows that show it, or
// converted straight into the output when the columns are not scaled. (Repeating a row by copying the output
// row above is slower: the rows of a window surface are often exactly 4 KiB apart, and reading just behind a
// write at that distance stalls the CPU.)
void SurfaceScaler::DrawPart(const Frame& frame, std::uint8_t* origin, int pitch, Part& part) const {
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

void SurfaceScaler::DrawPartSmooth(const Frame& frame, std::uint8_t* origin, int pitch, Part& part) const {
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
const std::uint32_t* SurfaceScaler::SmoothRow(const Frame& frame, int row, Part& part) const {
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
