// Shots: the frame as presented, written as an uncompressed bottom-up 24-bit BMP.
#include "platform/host/session/shot_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/host/session/frame_pixels.h"
#include "platform/host/session/output_file.h"

namespace host {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The file's 14-byte header and the 40-byte information header.
void PutHeaders(std::vector<std::uint8_t>& out, int width, int height, std::uint32_t rowBytes) {
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + imageBytes);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dots an inch
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
}

}  // namespace

std::string WriteShot(const Frame& frame, const std::string& fileName) {
  if (!Readable(frame)) return "no frame has been presented";
  const auto rowBytes = static_cast<std::uint32_t>((frame.width * 3 + 3) & ~3);
  std::vector<std::uint8_t> out;
  out.reserve(54 + static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(frame.height));
  PutHeaders(out, frame.width, frame.height, rowBytes);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(frame.width));
  for (int y = frame.height - 1; y >= 0; --y) {
    FrameRowRgb(frame, y, row.data());
    for (const std::uint32_t rgb : row) {
      out.push_back(static_cast<std::uint8_t>(rgb));
      out.push_back(static_cast<std::uint8_t>(rgb >> 8));
      out.push_back(static_cast<std::uint8_t>(rgb >> 16));
    }
    out.resize(out.size() + (rowBytes - static_cast<std::uint32_t>(frame.width) * 3));
  }
  std::string fault;
  const int fd = OpenOutputFile(fileName, fault);
  if (fd < 0) return fault;
  if (!WriteWhole(fd, out.data(), out.size())) fault = std::string("cannot write it: ") + std::strerror(errno);
  if (close(fd) != 0 && fault.empty()) fault = std::string("cannot write it: ") + std::strerror(errno);
  return fault;
}

}  // namespace host
