// Drawing the game's frames into an SDL surface: scaled to fit with black bars, nearest pixel.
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
// target's size, memory or format or the frame's size changes, so a steady stream of frames costs only the
// pixels.
class Presenter {
 public:
  Presenter() = default;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter();

  // Draws the frame over the whole target (the bars black); frames of another depth than 8, 16 or 32 bits
  // are ignored.
  void Draw(const Frame& frame, SDL_Surface& target);

 private:
  struct Geometry {
    int targetWidth;
    int targetHeight;
    int targetPitch;
    const void* targetPixels;
    std::uint32_t targetFormat;
    int frameWidth;
    int frameHeight;
    bool operator==(const Geometry&) const = default;
  };

  void Prepare(const Geometry& geometry, SDL_Surface& target);
  void PrepareColumns(int frameWidth);
  void PrepareStaging();
  void BuildColours(const SDL_PixelFormat& format);
  void PreparePalette(const Frame& frame);
  // Draws the picture into the surface with its top-left corner at (x, y).
  void DrawScaled(const Frame& frame, SDL_Surface& surface, int x, int y);
  // One frame row converted to the drawing format.
  void ConvertRow(const Frame& frame, int row, std::uint32_t* out) const;

  Geometry geometry_{};
  PictureFit fit_{};
  // Which frame column and row each picture column and row shows; for the wide scaling, each column's
  // distance from the first column of its run of 8.
  std::vector<int> sourceColumn_;
  std::vector<int> columnOffset_;
  std::vector<int> sourceRow_;
  // The picture is as wide as the frame, so rows are converted straight into the output.
  bool columnsUnscaled_ = false;
  bool wideScaling_ = false;
  // A converted frame row, with room for the wide scaling's reads past its end.
  std::vector<std::uint32_t> convertedRow_;
  // The 32-bit surface the picture is drawn into when the target is not 32-bit; blitted on from there.
  SDL_Surface* staging_ = nullptr;
  // Each channel's 8-bit value in the drawing surface's format; their OR is the pixel.
  std::uint32_t colourFormat_ = 0;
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
