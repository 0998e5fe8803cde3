// The shared file readers: positioned reads anywhere in a file, its whole size, and little-endian fields.
#include "util/file_reading.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "tests/support/temp_dir.h"
#include "util/little_endian.h"

namespace {

// A sparse file with `tail` written at `offset`; false when the file system cannot hold it.
bool WriteSparse(const std::string& path, std::uint64_t offset, const std::string& tail) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool written = pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(offset)) ==
                       static_cast<ssize_t>(tail.size());
  close(fd);
  return written;
}

TEST(FileReadingTest, ReadsAtOffsetsPastFourGigabytesAndTellsTheWholeSize) {
  testfiles::TempDir dir;
  const std::string path = dir.File("sparse.bin");
  const std::uint64_t offset = (std::uint64_t{1} << 32) + 10;
  if (!WriteSparse(path, offset, "tail")) GTEST_SKIP() << "no sparse files here";
  HANDLE file = OpenForReading(path.c_str());
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileSize(file), offset + 4);
  char bytes[8] = {};
  EXPECT_EQ(ReadAt(file, offset + 1, bytes, sizeof bytes), 3u) << "only what lies before the end arrives";
  EXPECT_EQ(std::string(bytes, 3), "ail");
  EXPECT_EQ(ReadAt(file, 10, bytes, 4), 4u) << "a hole reads as zeros";
  EXPECT_EQ(std::string(bytes, 4), std::string(4, '\0'));
  CloseHandle(file);
}

TEST(FileReadingTest, MissingFileFailsWithItsError) {
  testfiles::TempDir dir;
  EXPECT_EQ(OpenForReading(dir.File("missing").c_str()), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(LittleEndianTest, FieldsRoundTripWithTheirTopBitsSet) {
  std::uint8_t bytes[6] = {};
  Put32(bytes, 0xFEDCBA98);
  Put16(bytes + 4, 0x8001);
  const std::uint8_t expected[6] = {0x98, 0xBA, 0xDC, 0xFE, 0x01, 0x80};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
  EXPECT_EQ(Read32(bytes), 0xFEDCBA98u);
  EXPECT_EQ(ReadSigned32(bytes), static_cast<std::int32_t>(0xFEDCBA98));
  EXPECT_EQ(Read16(bytes + 4), 0x8001u);
}

}  // namespace
