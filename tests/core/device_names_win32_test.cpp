// Reading through the file wrappers opens files on the disk only: a device name (also with an
// extension or a folder before it) is refused without being opened, and a device reached by a
// name outside the device namespace is closed again at once; in both call modes. A file on the
// disk still opens. A refused name that blocked would end the test program with a failure.
#include <gtest/gtest.h>
#include <cerrno>
#include <string>
#include "core/misc.h"
#include "core/platform.h"
#include "not_a_file.h"

namespace {
const char16_t* const kDevices[] = {u"COM1",
                                    u"AUX",
                                    u"NUL",
                                    u"CON",
                                    u"CONIN$",
                                    u"CONOUT$",
                                    u"LPT1",
                                    u"PRN",
                                    u"com2.bmp",
                                    u"aux.nt3",
                                    u"NUL.ini",
                                    u"C:\\x\\COM1.txt",
                                    u"C:\\windows\\COM1.txt",
                                    u"sub\\LPT1.uzg",
                                    u"\\\\?\\COM1",
                                    u"\\\\?\\NUL",
                                    u"\\\\.\\COM1"};

std::string Narrow(const char16_t* s) { return std::string(s, s + StringLength(s)); }
}  // namespace

TEST(DeviceNames, ReadingADeviceIsRefusedAtOnce) {
  const int savedUnicode = UnicodeFlag;
  for (int unicode = 1; unicode >= 0; unicode--) {
    UnicodeFlag = unicode;
    for (const ReadOpen& o : kReadOpens) {
      for (const char16_t* name : kDevices) {
        SCOPED_TRACE(std::string(o.what) + " of " + Narrow(name) + " in mode " +
                     std::to_string(unicode));
        int opened = -1, error = 0;
        EXPECT_TRUE(ReturnsAtOnce(
            [&] {
              errno = 0;
              opened = o.open(name);
              error = errno;
            },
            [] {}, Narrow(name)));
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(error, EACCES);
      }
    }
  }
  UnicodeFlag = savedUnicode;
}

TEST(DeviceNames, AFileOnTheDiskStillOpens) {
  const int savedUnicode = UnicodeFlag;
  const char16_t* name = u"device_names_test.tmp";
  FILE* f = WrapFopen(name, u"wb");
  ASSERT_NE(f, nullptr);
  fputs("abc", f);
  ASSERT_EQ(WrapFclose(f), 0);
  for (int unicode = 1; unicode >= 0; unicode--) {
    UnicodeFlag = unicode;
    for (const ReadOpen& o : kReadOpens) EXPECT_EQ(o.open(name), 1) << o.what << " " << unicode;
    int fd = WrapOpen(name, WRAP_O_RDONLY | WRAP_O_BINARY, 0);
    ASSERT_GE(fd, 0);
    char buf[4] = {};
    EXPECT_EQ(WrapRead(fd, buf, 3), 3);
    EXPECT_STREQ(buf, "abc");
    WrapClose(fd);
  }
  UnicodeFlag = savedUnicode;
  EXPECT_EQ(WrapRemove(name), 0);
}
