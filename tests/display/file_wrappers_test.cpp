// The file wrappers: opening for reading and writing, size, seek, read, write, the last error and closing.
#include "display/file_wrappers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/hooks.h"
#include "tests/support/temp_dir.h"

namespace {

class FileWrappersTest : public ::testing::Test {
 protected:
  void SetUp() override { testhooks::ResetPlatform(); }
  testfiles::TempDir dir_;
};

TEST_F(FileWrappersTest, WriteReplacesAndReadSeesWhatWasWritten) {
  const std::string name = dir_.File("data.bin");
  testfiles::WriteBytes(name, testfiles::Bytes(100, 'x'));
  HANDLE out = FileOpenWrite(name.c_str());
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileGetSize(out), 0u) << "an existing file is replaced";
  EXPECT_EQ(FileWrite(out, "0123456789", 10), 10u);
  EXPECT_NE(FileClose(out), 0);

  SetLastError(ERROR_ACCESS_DENIED);
  HANDLE in = FileOpenRead(name.c_str());
  ASSERT_NE(in, INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileLastError(), ERROR_SUCCESS) << "opening for reading starts from a clear last error";
  EXPECT_EQ(FileGetSize(in), 10u);
  EXPECT_EQ(FileSeek(in, 6), 6u);
  char buffer[8] = {};
  EXPECT_EQ(FileRead(in, buffer, sizeof buffer), 4u) << "only what is left past the file pointer";
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(FileRead(in, buffer, sizeof buffer), 0u);
  EXPECT_NE(FileClose(in), 0);
  EXPECT_EQ(FileClose(in), 0) << "a handle closes once";
  EXPECT_EQ(FileLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
}

TEST_F(FileWrappersTest, FailuresComeBackAsInvalidHandlesAndTheirErrors) {
  EXPECT_EQ(FileOpenRead(dir_.File("missing.bin").c_str()), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FileOpenWrite(dir_.File("no-folder/out.bin").c_str()), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileLastError(), ERROR_PATH_NOT_FOUND);
  const std::string name = dir_.File("data.bin");
  testfiles::WriteBytes(name, {1, 2, 3});
  HANDLE in = FileOpenRead(name.c_str());
  ASSERT_NE(in, INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileWrite(in, "x", 1), 0u) << "a file opened for reading takes no writes";
  FileClose(in);
}

}  // namespace
