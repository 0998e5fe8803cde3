// Where a picture lands in a window when it is scaled to fit with its aspect kept, and the way back.
#pragma once

namespace host {

// The picture's rectangle in window pixels; the rest of the window is black bars.
struct PictureFit {
  int x;
  int y;
  int width;
  int height;
};

// The largest rectangle of the picture's aspect that fits the window, centred.
PictureFit FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// The picture pixel shown at a window coordinate along one axis (the same rounding as the drawing); outside
// the picture the result runs on past its edges, below 0 or from pictureSize up.
int PictureCoordinate(int windowCoordinate, int fitStart, int fitSize, int pictureSize);

// A position along one axis kept on a picture of this size: 0 to size - 1 (unchanged when size is not positive).
int ClampToPicture(int coordinate, int pictureSize);

// The largest whole multiple of the picture (at least 1) that fits an area of this size.
int WholeMultipleThatFits(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

}  // namespace host
