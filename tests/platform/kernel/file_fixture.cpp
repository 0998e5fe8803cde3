// The temporary-directory fixture of the file and mapping tests.
#include "tests/platform/kernel/file_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

void FileTest::SetUp() {
  testhooks::ClearFaults();
  char pattern[] = "/tmp/vantel-files-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
  before_ = testhooks::LiveFileObjects();
}

void FileTest::TearDown() {
  testhooks::ClearFaults();
  const testhooks::FileObjectCounts after = testhooks::LiveFileObjects();
  EXPECT_EQ(after.files, before_.files) << "file handles left open";
  EXPECT_EQ(after.mappings, before_.mappings) << "mapping handles left open";
  EXPECT_EQ(after.views, before_.views) << "views left mapped";
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string FileTest::BackslashPathOf(const std::string& name) const {
  std::string path = PathOf(name);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

void FileTest::MakeFile(const std::string& name, const std::string& contents) const {
  std::ofstream out(PathOf(name), std::ios::binary);
  out << contents;
  ASSERT_TRUE(out.good()) << name;
}

void FileTest::MakeDirectory(const std::string& name) const { ASSERT_EQ(mkdir(PathOf(name).c_str(), 0755), 0); }

std::string FileTest::Contents(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileTest::Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

std::vector<int> FileTest::DescriptorsOn(const std::string& name) const {
  std::vector<int> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == PathOf(name))
      found.push_back(std::stoi(entry.path().filename().string()));
  }
  return found;
}

HANDLE FileTest::Open(const std::string& name, DWORD access, DWORD disposition) const {
  return CreateFileA(PathOf(name).c_str(), access, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
}
