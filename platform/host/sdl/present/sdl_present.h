// Drawing the game's frames into an SDL window: into its surface in software (scaled, with black bars, only
// the rows that changed) or through a renderer's streaming texture that the GPU scales.
#pragma once

#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_video.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/core/picture_fit.h"
#include "platform/host/sdl/present/row_kernels.h"
#include "platform/host/sdl/present/worker_pool.h"

namespace host {

// Converts frame rows of any depth to 32 bits in one format, through tables built for it.
class RowConverter {
 public:
  // Builds the tables for a 32-bit format; those of 8 bits a channel get the wide R5G6B5 conversion.
  void BuildColors(const SDL_PixelFormat& format);
  std::uint32_t Format() const { return format_; }
  // Takes the palette of an 8-bit frame; true when it differs from the one taken last.
  bool PreparePalette(const Frame& frame);
  // One frame row; 8-bit frames go through the palette taken last.
  void ConvertRow(const Frame& frame, int row, std::uint32_t* out) const;
  // The format's byte layout when it has 8 bits a channel in bytes 0 to 2, which R5G6B5 rows are widened to
  // in registers.
  const std::optional<ByteLayout>& Layout() const { return layout_; }

 private:
  std::uint32_t format_ = 0;
  // Each channel's 8-bit value in the format; their OR is the pixel.
  std::array<std::uint32_t, 256> red_{};
  std::array<std::uint32_t, 256> green_{};
  std::array<std::uint32_t, 256> blue_{};
  std::optional<ByteLayout> layout_;
  // Every R5G6B5 value in the format, and the current 8-bit palette.
  std::vector<std::uint32_t> from565_;
  std::array<std::uint32_t, 256> palette_{};
};

// Converts and scales frames into a target surface. The scaling and colour tables are built when the
// target (its surface, size, memory or format) or the frame's size or depth changes, so a steady stream of
// frames costs only the pixels. A copy of the frame last drawn finds the rows that changed; only the picture
// rows showing them are written. Large pictures are drawn in bands on a few threads started once.
class Presenter {
 public:
  explicit Presenter(Scaling scaling = Scaling::Fit) : scaling_(scaling) {}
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
  // Whether a frame row is to be drawn: always when `all`, as the frame's marks say when it has them, and
  // otherwise when it differs from its copy from the last frame drawn, which it is then taken into.
  bool TakeChangedRow(const Frame& frame, int row, bool all);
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
  // The rows of the frame last drawn, packed, and which of them the frame being drawn changed.
  std::vector<std::uint8_t> shownRows_;
  std::size_t shownRowBytes_ = 0;
  std::vector<std::uint8_t> rowChanged_;
  // The tables were just built: the frame is drawn whole.
  bool drawAll_ = false;
  // A frame that said which rows changed was drawn without taking its rows into the copy.
  bool copyBehind_ = false;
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

// Which way frames reach the window.
enum class PresentPath { Surface, Texture };

// Shows frames in a window, one way or the other.
class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;
  // Draws the frame, ready to be shown.
  virtual void Draw(const Frame& frame) = 0;
  // Puts what was drawn last on the screen.
  virtual void Show() = 0;
  // What is on the screen can no longer be trusted: the next Draw draws all of it.
  virtual void Invalidate() = 0;
  // True when showing waits for the display's next refresh by itself, so the caller need not pace.
  virtual bool PacesItself() const = 0;
  // The connection to the display is lost: destroying the presenter must make no further call to it.
  virtual void Abandon() = 0;
};

// Presents into the window's surface in software.
std::unique_ptr<WindowPresenter> MakeSurfacePresenter(SDL_Window& window, Scaling scaling);
// Presents through an SDL renderer with vsync; null when no accelerated renderer could be made, when
// `onlyOnAGpu` and the renderer rasterises in software (llvmpipe, softpipe, swrast), or when the sharp
// scaling is asked for and the renderer cannot draw into textures.
std::unique_ptr<WindowPresenter> MakeTexturePresenter(SDL_Window& window, Scaling scaling, bool onlyOnAGpu);

// How the screen presents, from VANTEL_PRESENT and VANTEL_SCALE; empty after one line on standard error
// naming the variable and its values when either holds something else.
struct PresentChoice {
  std::optional<PresentPath> path;  // unset: chosen by the renderer found
  Scaling scaling;
};
std::optional<PresentChoice> PresentChoiceFromEnvironment();

// The presenter for a window under a choice: the texture when asked for or when SDL has an accelerated
// renderer on a GPU, else (and when the texture cannot be made) the surface.
std::unique_ptr<WindowPresenter> MakeWindowPresenter(SDL_Window& window, const PresentChoice& choice);

}  // namespace host
