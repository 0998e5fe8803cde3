// Where the picture lands in the window under each scaling, and the mapping of window pixels back to it.
#include "platform/host/core/picture_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
  int windowWidth;
  int windowHeight;
  int pictureWidth;
  int pictureHeight;
  host::PictureFit fit;
};

TEST(PictureFit, KeepsTheAspectCentredWithBars) {
  const FitCase cases[] = {
      {.windowWidth = 1024,
       .windowHeight = 768,
       .pictureWidth = 800,
       .pictureHeight = 600,
       .fit = {.x = 0, .y = 0, .width = 1024, .height = 768}},
      {.windowWidth = 800,
       .windowHeight = 600,
       .pictureWidth = 800,
       .pictureHeight = 600,
       .fit = {.x = 0, .y = 0, .width = 800, .height = 600}},
      {.windowWidth = 1920,
       .windowHeight = 1080,
       .pictureWidth = 800,
       .pictureHeight = 600,
       .fit = {.x = 240, .y = 0, .width = 1440, .height = 1080}},
      {.windowWidth = 1280,
       .windowHeight = 1024,
       .pictureWidth = 800,
       .pictureHeight = 600,
       .fit = {.x = 0, .y = 32, .width = 1280, .height = 960}},
      {.windowWidth = 640,
       .windowHeight = 480,
       .pictureWidth = 800,
       .pictureHeight = 600,
       .fit = {.x = 0, .y = 0, .width = 640, .height = 480}},
      {.windowWidth = 1000,
       .windowHeight = 1000,
       .pictureWidth = 3,
       .pictureHeight = 1,
       .fit = {.x = 0, .y = 333, .width = 1000, .height = 333}},
      {.windowWidth = 5,
       .windowHeight = 1000,
       .pictureWidth = 800,
       .pictureHeight = 600,
       .fit = {.x = 0, .y = 498, .width = 5, .height = 4}},
      {.windowWidth = 0,
       .windowHeight = 768,
       .pictureWidth = 800,
       .pictureHeight = 600,
       .fit = {.x = 0, .y = 0, .width = 0, .height = 0}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight << " for " << c.pictureWidth << "x"
                                    << c.pictureHeight);
    const host::PictureFit fit = host::FitPicture(c.windowWidth, c.windowHeight, c.pictureWidth, c.pictureHeight);
    EXPECT_EQ(fit.x, c.fit.x);
    EXPECT_EQ(fit.y, c.fit.y);
    EXPECT_EQ(fit.width, c.fit.width);
    EXPECT_EQ(fit.height, c.fit.height);
  }
}

TEST(PictureFit, IntegerTakesTheLargestWholeMultipleCentredAndSharpFillsTheFit) {
  struct PlaceCase {
    int windowWidth;
    int windowHeight;
    host::Scaling scaling;
    host::PictureFit fit;
  };
  // An 800 x 600 picture.
  const PlaceCase cases[] = {
      {.windowWidth = 1920,
       .windowHeight = 1080,
       .scaling = host::Scaling::Integer,
       .fit = {.x = 560, .y = 240, .width = 800, .height = 600}},
      {.windowWidth = 3840,
       .windowHeight = 2160,
       .scaling = host::Scaling::Integer,
       .fit = {.x = 720, .y = 180, .width = 2400, .height = 1800}},
      {.windowWidth = 1600,
       .windowHeight = 1200,
       .scaling = host::Scaling::Integer,
       .fit = {.x = 0, .y = 0, .width = 1600, .height = 1200}},
      {.windowWidth = 1599,
       .windowHeight = 1200,
       .scaling = host::Scaling::Integer,
       .fit = {.x = 399, .y = 300, .width = 800, .height = 600}},
      {.windowWidth = 3000,
       .windowHeight = 1250,
       .scaling = host::Scaling::Integer,  // the height limits
       .fit = {.x = 700, .y = 25, .width = 1600, .height = 1200}},
      {.windowWidth = 640,
       .windowHeight = 480,
       .scaling = host::Scaling::Integer,  // not even once: fit
       .fit = {.x = 0, .y = 0, .width = 640, .height = 480}},
      {.windowWidth = 1920,
       .windowHeight = 1080,
       .scaling = host::Scaling::Sharp,
       .fit = {.x = 240, .y = 0, .width = 1440, .height = 1080}},
      {.windowWidth = 1920,
       .windowHeight = 1080,
       .scaling = host::Scaling::Fit,
       .fit = {.x = 240, .y = 0, .width = 1440, .height = 1080}},
      {.windowWidth = 0,
       .windowHeight = 1080,
       .scaling = host::Scaling::Integer,
       .fit = {.x = 0, .y = 0, .width = 0, .height = 0}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight << " scaling "
                                    << static_cast<int>(c.scaling));
    const host::PictureFit fit = host::PlacePicture(c.windowWidth, c.windowHeight, 800, 600, c.scaling);
    EXPECT_EQ(fit.x, c.fit.x);
    EXPECT_EQ(fit.y, c.fit.y);
    EXPECT_EQ(fit.width, c.fit.width);
    EXPECT_EQ(fit.height, c.fit.height);
  }
}

TEST(PictureFit, ScalingsAreNamedInLowerCase) {
  EXPECT_EQ(host::ScalingNamed("fit"), host::Scaling::Fit);
  EXPECT_EQ(host::ScalingNamed("integer"), host::Scaling::Integer);
  EXPECT_EQ(host::ScalingNamed("sharp"), host::Scaling::Sharp);
  EXPECT_EQ(host::ScalingNamed("Sharp"), std::nullopt);
  EXPECT_EQ(host::ScalingNamed(""), std::nullopt);
}

TEST(PictureFit, CoordinatesRunOnPastThePictureEdges) {
  // 800 pixels shown over 1440 from x = 240.
  EXPECT_EQ(host::PictureCoordinate(240, 240, 1440, 800), 0);
  EXPECT_EQ(host::PictureCoordinate(241, 240, 1440, 800), 0);
  EXPECT_EQ(host::PictureCoordinate(242, 240, 1440, 800), 1);
  EXPECT_EQ(host::PictureCoordinate(1679, 240, 1440, 800), 799);
  EXPECT_EQ(host::PictureCoordinate(1680, 240, 1440, 800), 800);
  EXPECT_EQ(host::PictureCoordinate(239, 240, 1440, 800), -1);
  EXPECT_EQ(host::PictureCoordinate(0, 240, 1440, 800), -134);
}

}  // namespace
