// Files: opening under each disposition and its errors, reads, writes, the file pointer, sizes, handles and faults.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/platform/kernel/file_fixture.h"

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kUntouchedError = 0xDEAD;

struct OpenFailureCase {
  const char* what;
  const char* name;
  DWORD access;
  DWORD disposition;
  DWORD error;
};

TEST_F(FileTest, OpenFailuresReportTheirCause) {
  MakeFile("file", "x");
  MakeDirectory("dir");
  // Nobody holds the FIFO's other end: a blocking open would wait for good.
  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", PathOf("device"));
  const OpenFailureCase cases[] = {
      {.what = "missing file",
       .name = "missing",
       .access = GENERIC_READ,
       .disposition = OPEN_EXISTING,
       .error = ERROR_FILE_NOT_FOUND},
      {.what = "missing file, read and write",
       .name = "missing",
       .access = kReadWrite,
       .disposition = OPEN_EXISTING,
       .error = ERROR_FILE_NOT_FOUND},
      {.what = "missing directory",
       .name = "nodir/file",
       .access = GENERIC_READ,
       .disposition = OPEN_EXISTING,
       .error = ERROR_PATH_NOT_FOUND},
      {.what = "creating in a missing directory",
       .name = "nodir/file",
       .access = GENERIC_WRITE,
       .disposition = CREATE_ALWAYS,
       .error = ERROR_PATH_NOT_FOUND},
      {.what = "a file used as a directory",
       .name = "file/inner",
       .access = GENERIC_READ,
       .disposition = OPEN_EXISTING,
       .error = ERROR_PATH_NOT_FOUND},
      {.what = "CREATE_NEW over a file",
       .name = "file",
       .access = GENERIC_WRITE,
       .disposition = CREATE_NEW,
       .error = ERROR_FILE_EXISTS},
      {.what = "a directory read as a file",
       .name = "dir",
       .access = GENERIC_READ,
       .disposition = OPEN_EXISTING,
       .error = ERROR_ACCESS_DENIED},
      {.what = "a directory replaced as a file",
       .name = "dir",
       .access = GENERIC_WRITE,
       .disposition = CREATE_ALWAYS,
       .error = ERROR_ACCESS_DENIED},
      {.what = "a directory opened always",
       .name = "dir",
       .access = GENERIC_READ,
       .disposition = OPEN_ALWAYS,
       .error = ERROR_ACCESS_DENIED},
      {.what = "a FIFO read",
       .name = "fifo",
       .access = GENERIC_READ,
       .disposition = OPEN_EXISTING,
       .error = ERROR_ACCESS_DENIED},
      {.what = "a FIFO written",
       .name = "fifo",
       .access = GENERIC_WRITE,
       .disposition = CREATE_ALWAYS,
       .error = ERROR_ACCESS_DENIED},
      {.what = "a FIFO read and written",
       .name = "fifo",
       .access = kReadWrite,
       .disposition = OPEN_ALWAYS,
       .error = ERROR_ACCESS_DENIED},
      {.what = "a device through a link",
       .name = "device",
       .access = GENERIC_READ,
       .disposition = OPEN_EXISTING,
       .error = ERROR_ACCESS_DENIED},
      {.what = "unknown access right",
       .name = "file",
       .access = 0x20000000,
       .disposition = OPEN_EXISTING,
       .error = ERROR_INVALID_PARAMETER},
      {.what = "unknown disposition",
       .name = "file",
       .access = GENERIC_READ,
       .disposition = 5,
       .error = ERROR_INVALID_PARAMETER},
  };
  for (const OpenFailureCase& c : cases) {
    SetLastError(kUntouchedError);
    EXPECT_EQ(Open(c.name, c.access, c.disposition), INVALID_HANDLE_VALUE) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  EXPECT_EQ(Contents("file"), "x");
}

struct OpenLineCase {
  std::string name;
  DWORD access;
  DWORD disposition;
  const char* reason;
};

std::string OpenCapturingStderr(const std::string& name, DWORD access, DWORD disposition) {
  ::testing::internal::CaptureStderr();
  HANDLE file = CreateFileA(name.c_str(), access, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return ::testing::internal::GetCapturedStderr();
}

TEST_F(FileTest, FailedOpenWritesOneLineNamingTheFileAsGiven) {
  MakeFile("file", "x");
  MakeDirectory("dir");
  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  const OpenLineCase cases[] = {
      {BackslashPathOf("data\\beep.wav"), GENERIC_READ, OPEN_EXISTING, "No such file or directory"},
      {BackslashPathOf("dir"), GENERIC_READ, OPEN_EXISTING, "Is a directory"},
      {PathOf("fifo"), GENERIC_READ, OPEN_EXISTING, "not a regular file"},
      {PathOf("file"), GENERIC_WRITE, CREATE_NEW, "File exists"},
      {"", GENERIC_READ, OPEN_EXISTING, "No such file or directory"},
  };
  for (const OpenLineCase& c : cases) {
    EXPECT_EQ(OpenCapturingStderr(c.name, c.access, c.disposition),
              "vantel: cannot open " + c.name + ": " + c.reason + "\n");
  }
  EXPECT_EQ(OpenCapturingStderr(PathOf("file"), GENERIC_READ, OPEN_EXISTING), "") << "a file that opens";
  EXPECT_EQ(OpenCapturingStderr(PathOf("new"), GENERIC_WRITE, CREATE_ALWAYS), "") << "a file that is created";
}

// The variable is read as the host starts, which the platform reset does.
TEST_F(FileTest, QuietLogSilencesTheFailedOpenLine) {
  for (const char* value : {"quiet", "verbose"}) {
    setenv("VANTEL_LOG", value, 1);
    testhooks::ResetPlatform();
    const std::string said = OpenCapturingStderr(PathOf("missing"), GENERIC_READ, OPEN_EXISTING);
    EXPECT_EQ(said.empty(), std::string(value) == "quiet") << value << ": " << said;
  }
  unsetenv("VANTEL_LOG");
  testhooks::ResetPlatform();
}

TEST_F(FileTest, RenamingReplacesTheTargetAndDeletingRemovesOnlyTheName) {
  MakeFile("new", "fresh");
  MakeFile("old", "stale");
  ASSERT_TRUE(MoveFileExA(BackslashPathOf("new").c_str(), PathOf("old").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Contents("old"), "fresh");
  EXPECT_FALSE(Exists("new"));

  MakeDirectory("dir");
  MakeFile("dir/inner", "x");
  MakeFile("target", "t");
  std::filesystem::create_symlink(PathOf("target"), PathOf("link"));
  const struct {
    const char* what;
    std::function<BOOL()> call;
    DWORD error;
  } failures[] = {
      {"renaming a missing file", [&] { return MoveFileExA(PathOf("gone").c_str(), PathOf("old").c_str(), 1); },
       ERROR_FILE_NOT_FOUND},
      {"renaming onto a directory", [&] { return MoveFileExA(PathOf("old").c_str(), PathOf("dir").c_str(), 1); },
       ERROR_ACCESS_DENIED},
      {"renaming without leave to replace",
       [&] { return MoveFileExA(PathOf("old").c_str(), PathOf("other").c_str(), 0); }, ERROR_INVALID_PARAMETER},
      {"deleting a missing file", [&] { return DeleteFileA(PathOf("gone").c_str()); }, ERROR_FILE_NOT_FOUND},
      {"deleting in a missing folder", [&] { return DeleteFileA(PathOf("nodir/gone").c_str()); }, ERROR_PATH_NOT_FOUND},
      {"deleting a directory", [&] { return DeleteFileA(PathOf("dir").c_str()); }, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : failures) {
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  EXPECT_EQ(Contents("old"), "fresh");
  EXPECT_TRUE(DeleteFileA(PathOf("link").c_str()));
  EXPECT_FALSE(std::filesystem::is_symlink(PathOf("link")));
  EXPECT_EQ(Contents("target"), "t") << "a link is deleted, not what it names";
}

TEST_F(FileTest, EmptyAndNullNamesAreRefused) {
  EXPECT_EQ(CreateFileA("", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FileTest, WritingAReadOnlyFileIsDenied) {
  MakeFile("locked", "x");
  std::filesystem::permissions(PathOf("locked"), std::filesystem::perms::owner_read);
  // Root may write any file of ours; a read-only kernel attribute still refuses it.
  const std::string path = geteuid() != 0 ? PathOf("locked") : "/sys/kernel/notes";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no file here refuses root";
  EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

struct DispositionCase {
  DWORD disposition;
  bool existsBefore;
  DWORD error;
  const char* contentsAfter;
};

TEST_F(FileTest, DispositionsCreateKeepOrTruncate) {
  const DispositionCase cases[] = {
      {.disposition = OPEN_EXISTING, .existsBefore = true, .error = ERROR_SUCCESS, .contentsAfter = "old"},
      {.disposition = OPEN_ALWAYS, .existsBefore = true, .error = ERROR_ALREADY_EXISTS, .contentsAfter = "old"},
      {.disposition = OPEN_ALWAYS, .existsBefore = false, .error = ERROR_SUCCESS, .contentsAfter = ""},
      {.disposition = CREATE_ALWAYS, .existsBefore = true, .error = ERROR_ALREADY_EXISTS, .contentsAfter = ""},
      {.disposition = CREATE_ALWAYS, .existsBefore = false, .error = ERROR_SUCCESS, .contentsAfter = ""},
      {.disposition = CREATE_NEW, .existsBefore = false, .error = ERROR_SUCCESS, .contentsAfter = ""},
  };
  int index = 0;
  for (const DispositionCase& c : cases) {
    const std::string name = "case" + std::to_string(index++);
    if (c.existsBefore) MakeFile(name, "old");
    SetLastError(kUntouchedError);
    HANDLE file = Open(name, kReadWrite, c.disposition);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
    EXPECT_EQ(GetLastError(), c.error) << name;
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(Contents(name), c.contentsAfter) << name;
  }
}

TEST_F(FileTest, BackslashesSeparateDirectories) {
  MakeDirectory("data");
  MakeDirectory("data/sounds");
  HANDLE file =
      CreateFileA(BackslashPathOf("data/sounds/beep.wav").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "RIFF", 4, &written, nullptr));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(Contents("data/sounds/beep.wav"), "RIFF");
}

TEST_F(FileTest, WritesThenReadsBack) {
  HANDLE file = Open("f", kReadWrite, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "hello world", 11, &written, nullptr));
  EXPECT_EQ(written, 11u);
  DWORD high = 0xFFFF;
  EXPECT_EQ(GetFileSize(file, &high), 11u);
  EXPECT_EQ(high, 0u);
  EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
  char buffer[16] = {};
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 5u);
  EXPECT_EQ(std::string(buffer, read), "world");
  // At the end a read succeeds with nothing.
  read = 99;
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(Contents("f"), "hello world");
}

struct SeekCase {
  LONG distance;
  DWORD method;
  DWORD position;  // INVALID_SET_FILE_POINTER when refused
  DWORD error;
};

TEST_F(FileTest, FilePointerMovesFromEachOrigin) {
  MakeFile("f", "0123456789");
  HANDLE file = Open("f", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Each move starts where the one before left the pointer.
  const SeekCase cases[] = {
      {.distance = 4, .method = FILE_BEGIN, .position = 4, .error = ERROR_SUCCESS},
      {.distance = 3, .method = FILE_CURRENT, .position = 7, .error = ERROR_SUCCESS},
      {.distance = -2, .method = FILE_CURRENT, .position = 5, .error = ERROR_SUCCESS},
      {.distance = -1, .method = FILE_END, .position = 9, .error = ERROR_SUCCESS},
      {.distance = 5, .method = FILE_END, .position = 15, .error = ERROR_SUCCESS},
      {.distance = -16, .method = FILE_CURRENT, .position = INVALID_SET_FILE_POINTER, .error = ERROR_NEGATIVE_SEEK},
      {.distance = -1, .method = FILE_BEGIN, .position = INVALID_SET_FILE_POINTER, .error = ERROR_NEGATIVE_SEEK},
      {.distance = 0, .method = 3, .position = INVALID_SET_FILE_POINTER, .error = ERROR_INVALID_PARAMETER},
      // The refused moves above left the pointer at 15.
      {.distance = 0, .method = FILE_CURRENT, .position = 15, .error = ERROR_SUCCESS},
  };
  for (const SeekCase& c : cases) {
    SetLastError(kUntouchedError);
    EXPECT_EQ(SetFilePointer(file, c.distance, nullptr, c.method), c.position) << c.distance << " from " << c.method;
    EXPECT_EQ(GetLastError(), c.error) << c.distance << " from " << c.method;
  }
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileTest, WritingPastTheEndFillsTheGapWithZeros) {
  MakeFile("f", "ab");
  HANDLE file = Open("f", GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_END), 4u);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "z", 1, &written, nullptr));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(Contents("f"), std::string("ab\0\0z", 5));
}

TEST_F(FileTest, PositionsAndSizesBeyondFourGigabytesUseTheHighWord) {
  HANDLE file = Open("sparse", kReadWrite, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(file, 5, &high, FILE_BEGIN), 5u);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "!", 1, &written, nullptr));
  DWORD sizeHigh = 0;
  EXPECT_EQ(GetFileSize(file, &sizeHigh), 6u);
  EXPECT_EQ(sizeHigh, 1u);
  // Without the high word a position past 32 bits cannot be given back, so the move is refused.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  high = -1;
  EXPECT_EQ(SetFilePointer(file, -6, &high, FILE_END), 0u);
  EXPECT_EQ(high, 1);
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileTest, AccessRightsLimitReadsAndWrites) {
  MakeFile("f", "data");
  char buffer[4];
  DWORD count = 99;
  HANDLE reader = Open("f", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteFile(reader, "xx", 2, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(count, 0u);
  HANDLE writer = Open("f", GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  count = 99;
  EXPECT_FALSE(ReadFile(writer, buffer, sizeof buffer, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(count, 0u);
  EXPECT_TRUE(CloseHandle(reader));
  EXPECT_TRUE(CloseHandle(writer));
  EXPECT_EQ(Contents("f"), "data");
}

TEST_F(FileTest, NullBuffersAndOverlappedCallsAreRefused) {
  MakeFile("f", "data");
  HANDLE file = Open("f", kReadWrite, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD count = 0;
  char buffer[4];
  char overlapped[32] = {};
  EXPECT_FALSE(ReadFile(file, nullptr, 4, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(WriteFile(file, nullptr, 4, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(ReadFile(file, buffer, 4, &count, overlapped));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Zero bytes need no buffer.
  EXPECT_TRUE(ReadFile(file, nullptr, 0, &count, nullptr));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(Contents("f"), "data");
}

TEST_F(FileTest, UnknownHandlesAreRefusedByEveryCall) {
  MakeFile("f", "data");
  HANDLE closed = Open("f", GENERIC_READ, OPEN_EXISTING);
  ASSERT_TRUE(CloseHandle(closed));
  HANDLE file = Open("f", GENERIC_READ, OPEN_EXISTING);
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  int unrelated = 0;
  const HANDLE bad[] = {nullptr, INVALID_HANDLE_VALUE, closed, &unrelated, mapping};
  for (const HANDLE handle : bad) {
    char buffer[4];
    DWORD count = 0;
    EXPECT_FALSE(ReadFile(handle, buffer, 4, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(WriteFile(handle, buffer, 4, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetFilePointer(handle, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetFileSize(handle, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    if (handle == mapping) continue;  // a mapping is a handle CloseHandle takes
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_FALSE(CloseHandle(mapping));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileTest, DescriptorsAreNotInheritedByChildPrograms) {
  MakeFile("f", "data");
  HANDLE file = Open("f", GENERIC_READ, OPEN_EXISTING);
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  const std::vector<int> descriptors = DescriptorsOn("f");
  EXPECT_EQ(descriptors.size(), 1u);  // the file's, which its mapping shares
  for (const int fd : descriptors) EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "descriptor " << fd;
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileTest, LastErrorBelongsToEachThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD seenOnOtherThread = kUntouchedError;
  std::thread other([&] {
    seenOnOtherThread = GetLastError();
    SetLastError(ERROR_DISK_FULL);
  });
  other.join();
  EXPECT_EQ(seenOnOtherThread, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

struct FaultCase {
  testhooks::Fault call;
  DWORD armed;
  std::function<bool(HANDLE file)> succeeds;
};

// Each call, armed to fail once, fails with the armed value as its last error, does nothing, then works again.
TEST_F(FileTest, ArmedFaultsFailTheCallOnce) {
  MakeFile("f", "data");
  const FaultCase cases[] = {
      {.call = testhooks::Fault::CreateFileA,
       .armed = ERROR_ACCESS_DENIED,
       .succeeds =
           [this](HANDLE) {
             HANDLE created = Open("new", GENERIC_WRITE, CREATE_ALWAYS);
             return created != INVALID_HANDLE_VALUE && CloseHandle(created);
           }},
      {.call = testhooks::Fault::ReadFile,
       .armed = ERROR_GEN_FAILURE,
       .succeeds =
           [](HANDLE file) {
             char buffer[2];
             DWORD count = 99;
             const BOOL ok = ReadFile(file, buffer, 2, &count, nullptr);
             EXPECT_EQ(count, ok ? 2u : 0u);
             return ok != FALSE;
           }},
      {.call = testhooks::Fault::WriteFile,
       .armed = ERROR_DISK_FULL,
       .succeeds =
           [](HANDLE file) {
             DWORD count = 99;
             const BOOL ok = WriteFile(file, "XY", 2, &count, nullptr);
             EXPECT_EQ(count, ok ? 2u : 0u);
             return ok != FALSE;
           }},
  };
  for (const FaultCase& c : cases) {
    HANDLE file = Open("f", kReadWrite, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    testhooks::FailCall(c.call, c.armed);
    EXPECT_FALSE(c.succeeds(file)) << c.call;
    EXPECT_EQ(GetLastError(), c.armed) << c.call;
    EXPECT_FALSE(Exists("new")) << c.call;
    EXPECT_EQ(Contents("f"), "data") << c.call;
    EXPECT_TRUE(c.succeeds(file)) << c.call << " after its fault";
    EXPECT_TRUE(CloseHandle(file));
    std::filesystem::remove(PathOf("new"));
    MakeFile("f", "data");
  }
}

}  // namespace
