// Converting and scaling the game's frames into an SDL surface in software: scaled, with black bars, only the
// rows that changed.
#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_surface.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/core/picture_fit.h"
#include "platform/host/host.h"
#include "platform/host/sdl/present/changed_rows.h"
#include "platform/host/sdl/present/row_converter.h"
#include "platform/host/sdl/present/worker_pool.h"

namespace host {

// Converts and scales frames into a target surface. The scaling and colour tables are built when the
// target (its surface, size, memory or format) or the frame's size or depth changes, so a steady stream of
// frames costs only the pixels. A copy of the frame last drawn finds the rows that changed; only the picture
// rows showing them are written. Large pictures are drawn in bands on a few threads started once.
class SurfaceScaler {
 public:
  explicit SurfaceScaler(Scaling scaling = Scaling::Fit) : scaling_(scaling) {}
  SurfaceScaler(const SurfaceScaler&) = delete;
  SurfaceScaler& operator=(const SurfaceScaler&) = delete;
  ~SurfaceScaler();

  // Brings the target up to date with the frame: all of it (the bars black) the first time, after Invalidate
  // and when the target or the frame's shape changed, otherwise the picture rows whose frame rows changed.
  // Returns the area of the target written, empty when nothing was. Frames of another depth than 8, 16 or
  // 32 bits are ignored.
  SDL_Rect Draw(const Frame& frame, SDL_Surface& target);
  // The target's pixels can no longer be trusted (a new display mode, the window exposed, restored or
  // resized): the next Draw redraws all of it.
  void Invalidate() { geometry_ = {}; }

 private:
  struct Geometry {
    const SDL_Surface* target;
    int targetWidth;
    int targetHeight;
    int targetPitch;
    const void* targetPixels;
    std::uint32_t targetFormat;
    int frameWidth;
    int frameHeight;
    int frameDepth;
    bool operator==(const Geometry&) const = default;
  };
  // Picture rows [first, end) were written.
  struct Band {
    int first;
    int end;
  };
  // A thread's share of the picture rows and its row buffers.
  struct Part {
    int firstRow;
    int endRow;
    Band written;
    // Converted frame rows, with room for the wide scaling's reads past their end; for the smoothed scaling
    // two frame rows scaled to the picture's width, and which frame rows those are.
    std::vector<std::uint32_t> converted;
    std::array<std::vector<std::uint32_t>, 2> scaled;
    std::array<int, 2> scaledRow;
  };

  void Prepare(const Geometry& geometry, SDL_Surface& target);
  void PrepareColumns(int frameWidth);
  void PrepareParts(int frameWidth);
  void PrepareStaging();
  // Draws one part's picture rows that show changed frame rows into the picture at `origin`.
  void DrawPart(const Frame& frame, std::uint8_t* origin, int pitch, Part& part) const;
  void DrawPartSmooth(const Frame& frame, std::uint8_t* origin, int pitch, Part& part) const;
  // A frame row scaled smoothly to the picture's width, from the part's two-row cache.
  const std::uint32_t* SmoothRow(const Frame& frame, int row, Part& part) const;

  Scaling scaling_;
  Geometry geometry_{};
  PictureFit fit_{};
  bool smooth_ = false;
  // Which frame column and row each picture column and row shows; for the wide scaling, each column's
  // distance from the first column of its run of 8; for the 512-bit R5G6B5 scaling, the picks of its runs.
  std::vector<int> sourceColumn_;
  std::vector<int> columnOffset_;
  std::vector<std::uint16_t> columnPicks_;
  std::vector<int> sourceRow_;
  // The smoothed scaling's taps: the columns' as three tables, the rows' whole.
  std::vector<int> secondColumn_;
  std::vector<int> columnWeight_;
  std::vector<SmoothTap> rowTaps_;
  // The rows of the frame last drawn, and which of them the frame being drawn changed.
  ChangedRows changedRows_;
  std::vector<std::uint8_t> rowChanged_;
  // The tables were just built: the frame is drawn whole.
  bool drawAll_ = false;
  // The picture is as wide as the frame, so rows are converted straight into the output.
  bool columnsUnscaled_ = false;
  bool wideScaling_ = false;
  // R5G6B5 frame rows are scaled and converted in one pass, straight from the frame into the output.
  bool spreads565_ = false;
  // The picture is too large to stay in the cache: its rows are written past it.
  bool streaming_ = false;
  std::vector<Part> parts_;
  std::unique_ptr<WorkerPool> pool_;
  // The 32-bit surface the picture is drawn into when the target is not 32-bit; blitted on from there.
  SDL_Surface* staging_ = nullptr;
  RowConverter colors_;
};

}  // namespace host
