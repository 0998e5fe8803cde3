// The presented frames written into an animated GIF, each frame's delay taken from the clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"

struct GifFileType;

namespace host {

class GifCapture {
 public:
  // Creates the file; null after one line on standard error naming the file and the reason.
  static std::unique_ptr<GifCapture> Open(const std::string& fileName);
  GifCapture(const GifCapture&) = delete;
  GifCapture& operator=(const GifCapture&) = delete;
  // Writes the frame still held and ends the file; a capture that got no frame leaves no file.
  ~GifCapture();

  // The frame as presented at this time on the clock. A frame is written once the next one shows how long
  // it stayed on the screen. Browsers play a delay under 2 hundredths of a second as a tenth, so a frame
  // that would stay less is left out, its time going to the next one shown: the delays still add up to the
  // clock's time, to within one hundredth.
  void Add(const Frame& frame, std::uint64_t timeMs);

 private:
  GifCapture(int fd, std::string fileName);
  static int Output(GifFileType* gif, const std::uint8_t* bytes, int length);
  // Turns the frame into palette indices: its own colours when it has at most 256, else quantised to 256.
  void Index(const Frame& frame);
  void WriteHeld(int delayCentiseconds);
  // Writes the bytes made since the last whole frame to the file. After a failed write: one line on
  // standard error, the file cut back to its last whole frame and ended there, and nothing more written.
  void WriteOut();
  void Fail(const char* what);

  int fd_;
  GifFileType* gif_ = nullptr;
  std::string fileName_;
  bool failed_ = false;
  bool started_ = false;
  // The bytes giflib has made and not yet written; the bytes of the file's whole frames.
  std::vector<std::uint8_t> out_;
  std::uint64_t written_ = 0;
  int width_ = 0;
  int height_ = 0;
  // The held frame: its indices, palette and time.
  bool holding_ = false;
  std::vector<std::uint8_t> indices_;
  std::vector<std::uint32_t> palette_;
  std::uint64_t firstTime_ = 0;
  // The hundredths of a second the written frames stay, all told.
  int shownCentiseconds_ = 0;
  int lastDelay_ = 10;
  // Working rows and the colour table, kept between frames.
  std::vector<std::uint32_t> rgb_;
  std::vector<std::uint32_t> slotColor_;
  std::vector<std::int16_t> slotIndex_;
};

}  // namespace host
