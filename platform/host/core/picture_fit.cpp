// Scaling a picture to fit a window, and mapping window positions back to picture pixels.
#include "platform/host/core/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace host {
namespace {

// Rounds a / b to the nearest integer, for positive values.
int RoundedQuotient(std::int64_t a, std::int64_t b) { return static_cast<int>((a + b / 2) / b); }

std::int64_t FloorQuotient(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::optional<Scaling> ScalingNamed(std::string_view name) {
  if (name == "fit") return Scaling::Fit;
  if (name == "integer") return Scaling::Integer;
  if (name == "sharp") return Scaling::Sharp;
  return std::nullopt;
}

PictureFit FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
    return {.x = 0, .y = 0, .width = 0, .height = 0};
  int width = windowWidth;
  int height = windowHeight;
  // Compare the aspects without division: the narrower side of the window limits the scale.
  if (std::int64_t{windowWidth} * pictureHeight <= std::int64_t{windowHeight} * pictureWidth)
    height = RoundedQuotient(std::int64_t{pictureHeight} * windowWidth, pictureWidth);
  else
    width = RoundedQuotient(std::int64_t{pictureWidth} * windowHeight, pictureHeight);
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  return {.x = (windowWidth - width) / 2, .y = (windowHeight - height) / 2, .width = width, .height = height};
}

PictureFit PlacePicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, Scaling scaling) {
  const PictureFit fit = FitPicture(windowWidth, windowHeight, pictureWidth, pictureHeight);
  if (scaling != Scaling::Integer || fit.width == 0) return fit;
  const int multiple = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
  if (multiple < 1) return fit;
  const int width = pictureWidth * multiple;
  const int height = pictureHeight * multiple;
  return {.x = (windowWidth - width) / 2, .y = (windowHeight - height) / 2, .width = width, .height = height};
}

int PictureCoordinate(int windowCoordinate, int fitStart, int fitSize, int pictureSize) {
  if (fitSize <= 0) return windowCoordinate;
  const std::int64_t centre = 2 * std::int64_t{windowCoordinate - fitStart} + 1;
  return static_cast<int>(FloorQuotient(centre * pictureSize, 2 * std::int64_t{fitSize}));
}

SmoothTap SharpTap(int index, int fitSize, int pictureSize) {
  const std::int64_t multiple = std::max<std::int64_t>(1, (fitSize + pictureSize - 1) / pictureSize);
  const std::int64_t enlarged = multiple * pictureSize;
  // The window pixel's centre in enlarged pixels, less half a pixel, in 256ths: where linear sampling starts.
  const std::int64_t at = std::max<std::int64_t>(
      0, FloorQuotient((2 * std::int64_t{index} + 1) * enlarged * 256, 2 * std::int64_t{fitSize}) - 128);
  const std::int64_t left = std::min(at >> 8, enlarged - 1);
  const std::int64_t right = std::min(left + 1, enlarged - 1);
  const int first = static_cast<int>(left / multiple);
  const int second = static_cast<int>(right / multiple);
  return {.first = first, .second = second, .weight = first == second ? 0 : static_cast<int>(at & 255)};
}

int ClampToPicture(int coordinate, int pictureSize) {
  if (pictureSize <= 0) return coordinate;
  return std::clamp(coordinate, 0, pictureSize - 1);
}

int WholeMultipleThatFits(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
  return std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
}

}  // namespace host
