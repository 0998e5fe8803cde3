// The GIF capture: an exact palette for frames of up to 256 colours, giflib's median cut for the others,
// every frame whole, so the same frames always give the same bytes.
#include "platform/host/session/gif_capture.h"

#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/session/frame_pixels.h"
#include "platform/host/session/output_file.h"

namespace host {
namespace {

constexpr int kSlots = 1024;  // open-addressed colour table, four times the most colours kept
constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
// The shortest delay browsers play as written, in hundredths of a second.
constexpr int kShortestDelay = 2;
constexpr std::uint8_t kTrailer = 0x3B;

std::size_t SlotOf(std::uint32_t color) { return (color * 2654435761u) >> 22; }

// Milliseconds since the first frame as whole hundredths of a second, rounded, so delays add up to the clock.
int Centiseconds(std::uint64_t ms) { return static_cast<int>((ms + 5) / 10); }

}  // namespace

GifCapture::GifCapture(int fd, std::string fileName) : fd_(fd), fileName_(std::move(fileName)) {}

std::unique_ptr<GifCapture> GifCapture::Open(const std::string& fileName) {
  std::string fault;
  const int fd = OpenOutputFile(fileName, fault);
  if (fd < 0) {
    std::fprintf(stderr, "vantel: VANTEL_CAPTURE=%s: %s\n", fileName.c_str(), fault.c_str());
    return nullptr;
  }
  std::unique_ptr<GifCapture> capture(new GifCapture(fd, fileName));
  int error = 0;
  capture->gif_ = EGifOpen(capture.get(), &GifCapture::Output, &error);
  if (capture->gif_ == nullptr) {
    std::fprintf(stderr, "vantel: VANTEL_CAPTURE=%s: %s\n", fileName.c_str(), GifErrorString(error));
    return nullptr;
  }
  EGifSetGifVersion(capture->gif_, true);
  return capture;
}

int GifCapture::Output(GifFileType* gif, const std::uint8_t* bytes, int length) {
  auto* capture = static_cast<GifCapture*>(gif->UserData);
  capture->out_.insert(capture->out_.end(), bytes, bytes + length);
  return length;
}

GifCapture::~GifCapture() {
  if (holding_) WriteHeld(lastDelay_);
  int error = 0;
  if (gif_ != nullptr && EGifCloseFile(gif_, &error) != GIF_OK) Fail(GifErrorString(error));
  if (started_) WriteOut();
  close(fd_);
  if (!started_) unlink(fileName_.c_str());
}

void GifCapture::Fail(const char* what) {
  if (!failed_) {
    std::fprintf(stderr, "vantel: capture %s: %s\n", fileName_.c_str(), what);
    NoteWriteFailure();
  }
  failed_ = true;
}

void GifCapture::WriteOut() {
  if (failed_) return;
  if (WriteWhole(fd_, out_.data(), out_.size())) {
    written_ += out_.size();
    out_.clear();
    return;
  }
  Fail((std::string("cannot write it: ") + std::strerror(errno)).c_str());
  out_.clear();
  // The whole frames stay, ended as a GIF ends; once the header is in there is room for its last byte, as
  // the frame cut off took more.
  if (ftruncate(fd_, static_cast<off_t>(written_)) == 0 && written_ > 0 &&
      pwrite(fd_, &kTrailer, 1, static_cast<off_t>(written_)) != 1)
    std::fprintf(stderr, "vantel: capture %s: cannot end it: %s\n", fileName_.c_str(), std::strerror(errno));
}

void GifCapture::Add(const Frame& frame, std::uint64_t timeMs) {
  if (failed_ || !Readable(frame)) return;
  if (!started_) {
    started_ = true;
    width_ = frame.width;
    height_ = frame.height;
    firstTime_ = timeMs;
    static const std::uint8_t kLoopForever[] = {1, 0, 0};
    if (EGifPutScreenDesc(gif_, width_, height_, 8, 0, nullptr) != GIF_OK ||
        EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK ||
        EGifPutExtensionBlock(gif_, 3, kLoopForever) != GIF_OK || EGifPutExtensionTrailer(gif_) != GIF_OK)
      return Fail("cannot write the header");
    WriteOut();
  }
  // The picture keeps the first frame's size; a frame of another size is left out.
  if (frame.width != width_ || frame.height != height_) return;
  if (holding_) {
    const int delay = Centiseconds(timeMs - firstTime_) - shownCentiseconds_;
    // Too short a stay drops the held frame, its time carried to the one that follows.
    if (delay >= kShortestDelay) {
      WriteHeld(delay);
      shownCentiseconds_ += delay;
      lastDelay_ = delay;
    }
  }
  Index(frame);
  holding_ = true;
}

void GifCapture::Index(const Frame& frame) {
  const auto pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  rgb_.resize(pixels);
  indices_.resize(pixels);
  for (int y = 0; y < height_; ++y) FrameRowRgb(frame, y, rgb_.data() + static_cast<std::size_t>(y) * width_);
  slotColor_.assign(kSlots, kEmpty);
  slotIndex_.assign(kSlots, 0);
  palette_.clear();
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint32_t color = rgb_[i];
    std::size_t slot = SlotOf(color);
    while (slotColor_[slot] != kEmpty && slotColor_[slot] != color) slot = (slot + 1) % kSlots;
    if (slotColor_[slot] == kEmpty) {
      if (palette_.size() == 256) break;
      slotColor_[slot] = color;
      slotIndex_[slot] = static_cast<std::int16_t>(palette_.size());
      palette_.push_back(color);
    }
    indices_[i] = static_cast<std::uint8_t>(slotIndex_[slot]);
    if (i + 1 == pixels) return;
  }
  // More than 256 colours: one median-cut palette for the frame.
  std::vector<GifByteType> red(pixels), green(pixels), blue(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    red[i] = static_cast<GifByteType>(rgb_[i] >> 16);
    green[i] = static_cast<GifByteType>(rgb_[i] >> 8);
    blue[i] = static_cast<GifByteType>(rgb_[i]);
  }
  GifColorType colors[256];
  int count = 256;
  if (GifQuantizeBuffer(static_cast<unsigned>(width_), static_cast<unsigned>(height_), &count, red.data(), green.data(),
                        blue.data(), indices_.data(), colors) != GIF_OK)
    return Fail("cannot reduce a frame to 256 colours");
  palette_.clear();
  for (int i = 0; i < count; ++i)
    palette_.push_back((std::uint32_t{colors[i].Red} << 16) | (std::uint32_t{colors[i].Green} << 8) | colors[i].Blue);
}

void GifCapture::WriteHeld(int delayCentiseconds) {
  holding_ = false;
  if (failed_) return;
  const int bits = GifBitSize(static_cast<int>(palette_.size()));
  GifColorType colors[256] = {};
  for (std::size_t i = 0; i < palette_.size(); ++i)
    colors[i] = {.Red = static_cast<GifByteType>(palette_[i] >> 16),
                 .Green = static_cast<GifByteType>(palette_[i] >> 8),
                 .Blue = static_cast<GifByteType>(palette_[i])};
  ColorMapObject* map = GifMakeMapObject(1 << bits, colors);
  // Each frame covers the whole picture and stays in place under the next.
  const GraphicsControlBlock control = {.DisposalMode = DISPOSE_DO_NOT,
                                        .UserInputFlag = false,
                                        .DelayTime = delayCentiseconds,
                                        .TransparentColor = NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
  bool ok = map != nullptr && EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK &&
            EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map) == GIF_OK;
  for (int y = 0; ok && y < height_; ++y)
    ok = EGifPutLine(gif_, indices_.data() + static_cast<std::size_t>(y) * width_, width_) == GIF_OK;
  GifFreeMapObject(map);
  if (!ok) return Fail("cannot write a frame");
  WriteOut();
}

}  // namespace host
