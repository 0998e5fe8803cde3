// A fresh temporary directory per test, with helpers to make and read files in it, and a check that each test
// leaves no file handle, mapping or view open.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/hooks.h"
#include "platform/kernel/files.h"

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The path of a name inside the temporary directory.
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  // The same path written with backslashes, as game code names files.
  std::string BackslashPathOf(const std::string& name) const;
  void MakeFile(const std::string& name, const std::string& contents) const;
  void MakeDirectory(const std::string& name) const;
  std::string Contents(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The process's descriptors that are open on the file, as listed in /proc/self/fd.
  std::vector<int> DescriptorsOn(const std::string& name) const;

  HANDLE Open(const std::string& name, DWORD access, DWORD disposition) const;

 private:
  std::string dir_;
  testhooks::FileObjectCounts before_;
};
