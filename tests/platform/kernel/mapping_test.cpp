// File mappings and views: contents, lifetimes, sizes and offsets, files changed under them, refusals and faults.
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/platform/kernel/file_fixture.h"

namespace {

constexpr DWORD kGranularity = 65536;
constexpr DWORD kFileMapWrite = 0x0002;
constexpr DWORD kPageReadWrite = 0x04;

// Bytes that differ from their neighbours and from the same place one granularity later.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

class MappingTest : public FileTest {
 protected:
  // Opens a file for reading as a WAV reader does; the test closes it.
  HANDLE OpenForReading(const std::string& name) {
    HANDLE file = Open(name, GENERIC_READ, OPEN_EXISTING);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << name;
    return file;
  }
};

TEST_F(MappingTest, ViewShowsTheWholeFileAndOutlivesBothHandles) {
  const std::string bytes = Pattern(5000);
  MakeFile("sound.wav", bytes);
  HANDLE file = OpenForReading("sound.wav");
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, GetFileSize(file, nullptr), nullptr);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(CloseHandle(file));
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_EQ(testhooks::LiveFileObjects().views, 1);
  EXPECT_EQ(std::memcmp(view, bytes.data(), bytes.size()), 0);
  EXPECT_TRUE(UnmapViewOfFile(view));
}

TEST_F(MappingTest, FileAndMappingShareOneDescriptorClosedWithTheLast) {
  MakeFile("sound.wav", "0123456789");
  HANDLE file = OpenForReading("sound.wav");
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  ASSERT_EQ(DescriptorsOn("sound.wav").size(), 1u);
  // Closing the mapping first must leave the file readable.
  EXPECT_TRUE(CloseHandle(mapping));
  char bytes[4] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(file, bytes, 4, &read, nullptr));
  EXPECT_EQ(std::string(bytes, read), "0123");
  // Closing the file first must leave the mapping able to give views.
  mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  EXPECT_TRUE(CloseHandle(file));
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::memcmp(view, "0123456789", 10), 0);
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_EQ(DescriptorsOn("sound.wav").size(), 1u);
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(DescriptorsOn("sound.wav").empty());
}

TEST_F(MappingTest, ViewKeepsItsBytesWhenTheFileIsCutShortAfterwards) {
  const std::string bytes = Pattern(3 * 4096);
  MakeFile("sound.wav", bytes);
  HANDLE file = OpenForReading("sound.wav");
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  const auto* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));
  ASSERT_NE(view, nullptr);
  // Another program empties the file; a view that shared the file's pages would fault on the next read.
  ASSERT_EQ(truncate(PathOf("sound.wav").c_str(), 0), 0);
  EXPECT_EQ(std::string(view, bytes.size()), bytes);
  EXPECT_TRUE(UnmapViewOfFile(view));
}

TEST_F(MappingTest, FileCutShortBeforeTheViewFailsIt) {
  MakeFile("sound.wav", Pattern(5000));
  HANDLE file = OpenForReading("sound.wav");
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  ASSERT_EQ(truncate(PathOf("sound.wav").c_str(), 4000), 0);
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_HANDLE_EOF);
  EXPECT_EQ(testhooks::LiveFileObjects().views, 0);
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));
}

// The size a file had when it was opened is no promise about the file now: a mapping made after it grew covers the
// new bytes, and one made after it was cut short gives no view past the new end.
TEST_F(MappingTest, FileResizedAfterOpeningIsMappedAsItIsNow) {
  const std::string bytes = Pattern(6000);
  MakeFile("sound.wav", bytes.substr(0, 5000));
  HANDLE grown = OpenForReading("sound.wav");
  HANDLE cut = OpenForReading("sound.wav");
  MakeFile("sound.wav", bytes);
  HANDLE whole = CreateFileMappingA(grown, nullptr, PAGE_READONLY, 0, 6000, nullptr);
  ASSERT_NE(whole, nullptr);
  const auto* view = static_cast<const char*>(MapViewOfFile(whole, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view, bytes.size()), bytes);
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_TRUE(CloseHandle(whole));

  ASSERT_EQ(truncate(PathOf("sound.wav").c_str(), 4000), 0);
  // Either call may refuse; no view comes of it.
  HANDLE beyond = CreateFileMappingA(cut, nullptr, PAGE_READONLY, 0, 4500, nullptr);
  EXPECT_EQ(beyond != nullptr ? MapViewOfFile(beyond, FILE_MAP_READ, 0, 0, 0) : nullptr, nullptr);
  EXPECT_EQ(testhooks::LiveFileObjects().views, 0);
  if (beyond != nullptr) {
    EXPECT_TRUE(CloseHandle(beyond));
  }
  EXPECT_TRUE(CloseHandle(grown));
  EXPECT_TRUE(CloseHandle(cut));
}

TEST_F(MappingTest, EmptyFileCannotBeMapped) {
  MakeFile("empty.wav", "");
  HANDLE file = OpenForReading("empty.wav");
  for (const DWORD size : {0U, 1U}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, size, nullptr), nullptr) << size;
    EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID) << size;
  }
  EXPECT_TRUE(CloseHandle(file));
}

struct SizeCase {
  DWORD mappingSize;  // 0: the whole file
  DWORD offset;
  std::size_t viewBytes;  // 0: to the mapping's end
  std::size_t expectedLength;
};

TEST_F(MappingTest, ViewsCoverTheAskedPart) {
  const std::string bytes = Pattern(3 * kGranularity + 100);
  MakeFile("big", bytes);
  HANDLE file = OpenForReading("big");
  const SizeCase cases[] = {
      {.mappingSize = 0, .offset = 0, .viewBytes = 0, .expectedLength = bytes.size()},
      {.mappingSize = 0, .offset = 0, .viewBytes = 10, .expectedLength = 10},
      {.mappingSize = 0, .offset = kGranularity, .viewBytes = 0, .expectedLength = bytes.size() - kGranularity},
      {.mappingSize = 0, .offset = 3 * kGranularity, .viewBytes = 100, .expectedLength = 100},
      {.mappingSize = 2 * kGranularity, .offset = kGranularity, .viewBytes = 0, .expectedLength = kGranularity},
      {.mappingSize = 100, .offset = 0, .viewBytes = 0, .expectedLength = 100},
  };
  for (const SizeCase& c : cases) {
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, c.mappingSize, nullptr);
    ASSERT_NE(mapping, nullptr);
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, c.offset, c.viewBytes);
    ASSERT_NE(view, nullptr) << "offset " << c.offset;
    EXPECT_EQ(std::memcmp(view, bytes.data() + c.offset, c.expectedLength), 0) << "offset " << c.offset;
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseHandle(mapping));
  }
  EXPECT_TRUE(CloseHandle(file));
}

struct ViewRefusalCase {
  const char* what;
  DWORD access;
  DWORD offset;
  std::size_t bytes;
  DWORD error;
};

TEST_F(MappingTest, ViewsOutsideTheMappingOrWritableAreRefused) {
  MakeFile("f", Pattern(kGranularity + 10));
  HANDLE file = OpenForReading("f");
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  const ViewRefusalCase cases[] = {
      {.what = "write access", .access = kFileMapWrite, .offset = 0, .bytes = 0, .error = ERROR_ACCESS_DENIED},
      {.what = "unaligned offset",
       .access = FILE_MAP_READ,
       .offset = 4096,
       .bytes = 0,
       .error = ERROR_MAPPED_ALIGNMENT},
      {.what = "offset past the end",
       .access = FILE_MAP_READ,
       .offset = 2 * kGranularity,
       .bytes = 0,
       .error = ERROR_ACCESS_DENIED},
      {.what = "more bytes than mapped",
       .access = FILE_MAP_READ,
       .offset = kGranularity,
       .bytes = 11,
       .error = ERROR_ACCESS_DENIED},
  };
  for (const ViewRefusalCase& c : cases) {
    EXPECT_EQ(MapViewOfFile(mapping, c.access, 0, c.offset, c.bytes), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(MappingTest, MappingsNeedAReadableFileAndSupportedOptions) {
  MakeFile("f", "0123456789");
  HANDLE reader = OpenForReading("f");
  HANDLE writer = Open("f", GENERIC_WRITE, OPEN_EXISTING);
  struct Case {
    const char* what;
    HANDLE file;
    DWORD protect;
    DWORD sizeLow;
    LPCSTR name;
    DWORD error;
  };
  int unrelated = 0;
  const Case cases[] = {
      {.what = "write-only file",
       .file = writer,
       .protect = PAGE_READONLY,
       .sizeLow = 0,
       .name = nullptr,
       .error = ERROR_ACCESS_DENIED},
      {.what = "larger than the file",
       .file = reader,
       .protect = PAGE_READONLY,
       .sizeLow = 11,
       .name = nullptr,
       .error = ERROR_ACCESS_DENIED},
      {.what = "writable pages",
       .file = reader,
       .protect = kPageReadWrite,
       .sizeLow = 0,
       .name = nullptr,
       .error = ERROR_INVALID_PARAMETER},
      {.what = "named",
       .file = reader,
       .protect = PAGE_READONLY,
       .sizeLow = 0,
       .name = "shared",
       .error = ERROR_INVALID_PARAMETER},
      {.what = "invalid handle",
       .file = INVALID_HANDLE_VALUE,
       .protect = PAGE_READONLY,
       .sizeLow = 0,
       .name = nullptr,
       .error = ERROR_INVALID_HANDLE},
      {.what = "made-up handle",
       .file = &unrelated,
       .protect = PAGE_READONLY,
       .sizeLow = 0,
       .name = nullptr,
       .error = ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreateFileMappingA(c.file, nullptr, c.protect, 0, c.sizeLow, c.name), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  EXPECT_TRUE(CloseHandle(reader));
  EXPECT_TRUE(CloseHandle(writer));
}

TEST_F(MappingTest, OnlyMappingHandlesGiveViews) {
  MakeFile("f", "0123456789");
  HANDLE file = OpenForReading("f");
  EXPECT_EQ(MapViewOfFile(file, FILE_MAP_READ, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_TRUE(CloseHandle(mapping));
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(CreateFileMappingA(mapping, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(MappingTest, UnmapTakesOnlyTheAddressesOfLiveViews) {
  MakeFile("f", "0123456789");
  HANDLE file = OpenForReading("f");
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  const auto* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));
  const void* bad[] = {nullptr, view + 1};
  for (const void* address : bad) {
    EXPECT_FALSE(UnmapViewOfFile(address));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
  }
  EXPECT_EQ(std::string(view, 10), "0123456789");
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_FALSE(UnmapViewOfFile(view));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
}

TEST_F(MappingTest, ArmedFaultsFailMappingAndViewOnce) {
  MakeFile("f", "0123456789");
  HANDLE file = OpenForReading("f");
  testhooks::FailCall(testhooks::Fault::CreateFileMappingA, ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(testhooks::LiveFileObjects().mappings, 0);
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  testhooks::FailCall(testhooks::Fault::MapViewOfFile, ERROR_ACCESS_DENIED);
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(testhooks::LiveFileObjects().views, 0);
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));
}

}  // namespace
