// Where a picture lands in a window when it is scaled with its aspect kept, which frame pixels each window
// pixel shows, and the way back.
#pragma once

#include <optional>
#include <string_view>

namespace host {

// How the picture is scaled to the window: the largest size that fits (nearest pixel), the largest whole
// multiple that fits, or a whole-multiple nearest upscale smoothed down to the largest size that fits.
enum class Scaling { Fit, Integer, Sharp };

// The scaling a name ("fit", "integer", "sharp") stands for.
std::optional<Scaling> ScalingNamed(std::string_view name);

// The picture's rectangle in window pixels; the rest of the window is black bars.
struct PictureFit {
  int x;
  int y;
  int width;
  int height;
};

// The largest rectangle of the picture's aspect that fits the window, centred.
PictureFit FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// The picture's rectangle under a scaling: Fit and Sharp fill FitPicture's rectangle; Integer takes the largest
// whole multiple of the picture that fits, centred, or FitPicture's when not even one fits.
PictureFit PlacePicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, Scaling scaling);

// The picture pixel whose area holds the centre of a window pixel along one axis (the nearest-pixel drawing
// uses the same); outside the picture the result runs on past its edges, below 0 or from pictureSize up.
int PictureCoordinate(int windowCoordinate, int fitStart, int fitSize, int pictureSize);

// A position along one axis kept on a picture of this size: 0 to size - 1 (unchanged when size is not positive).
int ClampToPicture(int coordinate, int pictureSize);

// The largest whole multiple of the picture (at least 1) that fits an area of this size.
int WholeMultipleThatFits(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// One window pixel of the smoothed scaling along an axis: the two picture pixels it blends and the second
// one's weight out of 256 (0 where the pixel shows one picture pixel only).
struct SmoothTap {
  int first;
  int second;
  int weight;
};

// The smoothed scaling's tap for each of fitSize window pixels: the picture is enlarged by the smallest whole
// multiple that reaches fitSize, nearest pixel, then sampled linearly at the window pixels' centres, so every
// picture pixel keeps the same width and only the pixels on a seam are blends.
SmoothTap SharpTap(int index, int fitSize, int pictureSize);

}  // namespace host
