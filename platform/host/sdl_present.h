// Drawing the game's frames into an SDL surface: scaled to fit with black bars, nearest pixel, and only the
// rows that changed since the last frame.
#pragma once

#include <SDL2/SDL_surface.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/picture_fit.h"
#include "platform/host/row_kernels.h"

namespace host {

// Converts and scales frames into a target surface. The scaling and colour tables are built when the
// target (its surface, size, memory or format) or the frame's size or depth changes, so a steady stream of
// frames costs only the pixels. A copy of the frame last drawn finds the rows that changed; only the picture
// rows showing them are written.
class Presenter {
 public:
  Presenter() = default;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter();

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

  void Prepare(const Geometry& geometry, SDL_Surface& target);
  void PrepareColumns(int frameWidth);
  void PrepareStaging();
  void BuildColors(const SDL_PixelFormat& format);
  // True when the palette differs from the one drawn with last.
  bool PreparePalette(const Frame& frame);
  // Compares a frame row with its copy from the last frame drawn and takes it into the copy when it differs
  // (always when `all`); true when it did.
  bool TakeChangedRow(const Frame& frame, int row, bool all);
  // Draws the picture rows that show changed frame rows (all rows when `all`) into the surface, its top-left
  // corner at (x, y).
  Band DrawScaled(const Frame& frame, SDL_Surface& surface, int x, int y, bool all);
  // One frame row converted to the drawing format.
  void ConvertRow(const Frame& frame, int row, std::uint32_t* out) const;

  Geometry geometry_{};
  PictureFit fit_{};
  // Which frame column and row each picture column and row shows; for the wide scaling, each column's
  // distance from the first column of its run of 8.
  std::vector<int> sourceColumn_;
  std::vector<int> columnOffset_;
  std::vector<int> sourceRow_;
  // The rows of the frame last drawn, packed.
  std::vector<std::uint8_t> shownRows_;
  std::size_t shownRowBytes_ = 0;
  // The tables were just built: the frame is drawn whole.
  bool drawAll_ = false;
  // The picture is as wide as the frame, so rows are converted straight into the output.
  bool columnsUnscaled_ = false;
  bool wideScaling_ = false;
  // A converted frame row, with room for the wide scaling's reads past its end.
  std::vector<std::uint32_t> convertedRow_;
  // The 32-bit surface the picture is drawn into when the target is not 32-bit; blitted on from there.
  SDL_Surface* staging_ = nullptr;
  // Each channel's 8-bit value in the drawing surface's format; their OR is the pixel.
  std::uint32_t colorFormat_ = 0;
  std::array<std::uint32_t, 256> red_{};
  std::array<std::uint32_t, 256> green_{};
  std::array<std::uint32_t, 256> blue_{};
  // Set when the drawing format is one the wide R5G6B5 conversion writes.
  std::optional<ByteLayout> layout_;
  // Every R5G6B5 value in the drawing format, and the current 8-bit palette.
  std::vector<std::uint32_t> from565_;
  std::array<std::uint32_t, 256> palette_{};
};

}  // namespace host
