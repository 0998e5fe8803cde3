// Every presented frame written into an animated GIF, each frame's delay taken from the clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace host {

class GifCapture {
 public:
  // Creates the file; null after one line on standard error.
  static std::unique_ptr<GifCapture> Open(const std::string& fileName);
  GifCapture(const GifCapture&) = delete;
  GifCapture& operator=(const GifCapture&) = delete;
  // Writes the frame still held and ends the file.
  ~GifCapture();

  // The frame as presented at this time on the clock. A frame is written once the next one shows how long
  // it stayed on the screen.
  void Add(const Frame& frame, std::uint64_t timeMs);

 private:
  GifCapture(void* gif, std::string fileName);
  // Turns the frame into palette indices: its own colours when it has at most 256, else quantised to 256.
  void Index(const Frame& frame);
  void WriteHeld(int delayCentiseconds);
  void Fail(const char* what);

  void* gif_;
  std::string fileName_;
  bool failed_ = false;
  bool started_ = false;
  int width_ = 0;
  int height_ = 0;
  // The held frame: its indices, palette and time.
  bool holding_ = false;
  std::vector<std::uint8_t> indices_;
  std::vector<std::uint32_t> palette_;
  std::uint64_t heldTime_ = 0;
  std::uint64_t firstTime_ = 0;
  int lastDelay_ = 10;
  // Working rows and the colour table, kept between frames.
  std::vector<std::uint32_t> rgb_;
  std::vector<std::uint32_t> slotColor_;
  std::vector<std::int16_t> slotIndex_;
};

}  // namespace host
