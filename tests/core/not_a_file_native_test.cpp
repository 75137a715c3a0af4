// The file wrappers open only files on the disk for reading: a pipe without a writer, a folder or
// a device is refused at once with EACCES, as the platform refuses them; a file read is as before
// (its reads wait for data again), and opens for writing are not touched.
#include <gtest/gtest.h>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include "core/platform.h"
#include "not_a_file.h"

namespace {
std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string Scratch() {
  std::string dir = std::string(QUIL_TEST_BINARY_DIR) + "/not_a_file_core/";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST(NotAFile, EveryReadOpenRefusesAPipeAFolderAndADeviceAtOnce) {
  const std::string path = Scratch() + "not_a_file.dat";
  for (const ReadOpen& o : kReadOpens) {
    for (NotAFileKind kind : kNotAFileKinds) {
      SCOPED_TRACE(std::string(o.what) + " of " + NotAFileKindName(kind));
      ASSERT_TRUE(PutNotAFile(path, kind));
      int opened = -1, error = 0;
      EXPECT_TRUE(ReturnsAtOnce(
          [&] {
            errno = 0;
            opened = o.open(U(path).c_str());
            error = errno;
          },
          path));
      EXPECT_EQ(opened, 0);
      EXPECT_EQ(error, EACCES);
    }
    SCOPED_TRACE(std::string(o.what) + " of a device");
    errno = 0;
    EXPECT_EQ(o.open(u"/dev/null"), 0);
    EXPECT_EQ(errno, EACCES);
  }
  RemoveNotAFile(path);
}

TEST(NotAFile, AFileOnTheDiskReadsAsBeforeAndWritesAreNotTouched) {
  const std::string path = Scratch() + "a_file.dat";
  RemoveNotAFile(path);
  FILE* w = WrapFopen(U(path).c_str(), u"wb");
  ASSERT_NE(w, nullptr);
  fputs("abc", w);
  ASSERT_EQ(WrapFclose(w), 0);
  for (const ReadOpen& o : kReadOpens) EXPECT_EQ(o.open(U(path).c_str()), 1) << o.what;
  int fd = WrapOpen(U(path).c_str(), WRAP_O_RDONLY | WRAP_O_BINARY, 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads of the file wait for their data";
  char buf[4] = {};
  EXPECT_EQ(WrapRead(fd, buf, 3), 3);
  EXPECT_STREQ(buf, "abc");
  WrapClose(fd);
  FILE* f = WrapFopen(U(path).c_str(), u"rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fcntl(fileno(f), F_GETFL) & O_NONBLOCK, 0);
  EXPECT_EQ(fgetc(f), 'a');
  WrapFclose(f);
  // Opens that write go to what the name stands for, as before.
  fd = WrapOpen(u"/dev/null", WRAP_O_WRONLY | WRAP_O_BINARY, 0);
  EXPECT_GE(fd, 0);
  if (fd >= 0) WrapClose(fd);
  f = WrapFopen(u"/dev/null", u"ab");
  EXPECT_NE(f, nullptr);
  if (f) WrapFclose(f);
  RemoveNotAFile(path);
}
