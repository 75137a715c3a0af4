// Names of files to read that stand for no file on the disk: a named pipe that no program writes
// to and a folder (native build), a device (Win32 build). A reader that opens such a pipe or
// device as a file may wait for ever; ReturnsAtOnce runs the reader in a thread of its own and,
// when it has not come back within the limit, lets it go on where it can (a pipe is opened for
// writing and closed again, which ends the reader's wait, and an empty file takes its place), so
// that the test fails instead of hanging. Also shared: the file wrappers' opens for reading, and
// (native build) the check of a graphic loader that the program's and the viewer's tests make.
#pragma once
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "core/platform.h"
#ifndef _WIN32
#include "app/dialog_seam.h"
#include "core/msgbox_seam.h"
#include "core/stream.h"
#endif

// The wrappers' opens for reading; each returns 1 when the open succeeded (the file is closed).
struct ReadOpen {
  const char* what;
  int (*open)(const char16_t* path);
};
inline const ReadOpen kReadOpens[] = {
    {"WrapOpen read-only",
     [](const char16_t* p) -> int {
       int fd = WrapOpen(p, WRAP_O_RDONLY | WRAP_O_BINARY, 0);
       return fd >= 0 && WrapClose(fd) == 0;
     }},
    {"WrapFopen rb",
     [](const char16_t* p) -> int {
       FILE* f = WrapFopen(p, u"rb");
       return f && WrapFclose(f) == 0;
     }},
    {"WrapFopen r",
     [](const char16_t* p) -> int {
       FILE* f = WrapFopen(p, u"r");
       return f && WrapFclose(f) == 0;
     }},
};

#ifndef _WIN32
enum NotAFileKind { NOT_A_FILE_PIPE, NOT_A_FILE_FOLDER };
constexpr NotAFileKind kNotAFileKinds[] = {NOT_A_FILE_PIPE, NOT_A_FILE_FOLDER};

inline const char* NotAFileKindName(NotAFileKind kind) {
  return kind == NOT_A_FILE_PIPE ? "a pipe without a writer" : "a folder";
}

// Removes whatever path names (a file, a pipe or a folder with its contents).
inline void RemoveNotAFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

// Puts a pipe without a writer or an empty folder at path in place of what was there.
inline bool PutNotAFile(const std::string& path, NotAFileKind kind) {
  RemoveNotAFile(path);
  if (kind == NOT_A_FILE_PIPE) return mkfifo(path.c_str(), 0644) == 0;
  return std::filesystem::create_directory(path);
}
#endif

// Runs call() in a thread of its own: true when it came back within limitSeconds. When it has not,
// release() is called every 50 ms (it should end the wait the call is stuck in) until the call
// comes back; a call that still does not come back ends the test program, as nothing else could
// stop it.
inline bool ReturnsAtOnce(const std::function<void()>& call, const std::function<void()>& release,
                          const std::string& what, int limitSeconds = 10) {
  struct Shared {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
  };
  auto shared = std::make_shared<Shared>();
  std::thread runner([shared, &call] {
    call();
    std::lock_guard<std::mutex> hold(shared->lock);
    shared->done = true;
    shared->changed.notify_all();
  });
  std::unique_lock<std::mutex> hold(shared->lock);
  bool inTime = shared->changed.wait_for(hold, std::chrono::seconds(limitSeconds),
                                         [&] { return shared->done; });
  for (int tries = 0; !shared->done && tries < 200; tries++) {
    hold.unlock();
    release();
    hold.lock();
    shared->changed.wait_for(hold, std::chrono::milliseconds(50), [&] { return shared->done; });
  }
  if (!shared->done) {
    fprintf(stderr, "reading \"%s\" never came back\n", what.c_str());
    fflush(stderr);
    std::_Exit(1);
  }
  hold.unlock();
  runner.join();
  return inTime;
}

#ifndef _WIN32
// As above for a call that may read the pipe at pipePath. The pipe is let go by opening it for
// writing; before that writer is closed again (which ends the reader's wait with the end of the
// file), an empty file takes the pipe's place, so that the reader's later opens do not wait.
inline bool ReturnsAtOnce(const std::function<void()>& call, const std::string& pipePath) {
  return ReturnsAtOnce(
      call,
      [&pipePath] {
        int fd = open(pipePath.c_str(), O_WRONLY | O_NONBLOCK);
        const std::string empty = pipePath + ".empty";
        if (FILE* f = fopen(empty.c_str(), "wb")) fclose(f);
        rename(empty.c_str(), pipePath.c_str());
        if (fd >= 0) close(fd);
      },
      pipePath);
}

// A place where a network names a graphic file: the file name it reads, how the network names it,
// the load that reads it with its result, and the message that load shows for a file it cannot
// open.
struct GraphicFilePlace {
  const char* what;
  const char* file;
  void (*name)();
  int (*load)();
  int result;
  const char16_t* message;
};

// Every dialog is answered with OK; its title is added to *titles.
inline void PressOkInEveryDialog(std::vector<std::u16string>* titles) {
  DialogSeamReset();
  DialogSeamSetUser(
      [](WrapWindow dlg, uint32_t, void* context) {
        static_cast<std::vector<std::u16string>*>(context)->push_back(DialogSeamTitle(dlg));
        DialogSeamPress(dlg, DLGID_OK);
      },
      titles);
}

// The place's file in folder made a pipe without a writer or a folder: after reset(), the place
// names it and loads it. The load comes back at once with its result, one dialog or message box
// is shown (titles holds the dialogs' titles, as PressOkInEveryDialog adds them), with the
// place's message in its title, and no file is left open.
inline void ExpectCannotOpenMessage(const GraphicFilePlace& p, NotAFileKind kind,
                                    const std::string& folder, std::vector<std::u16string>* titles,
                                    const std::function<void()>& reset) {
  SCOPED_TRACE(std::string(p.what) + " named by " + NotAFileKindName(kind));
  const std::string path = folder + p.file;
  ASSERT_TRUE(PutNotAFile(path, kind));
  reset();
  MsgSeamReset();
  titles->clear();
  p.name();
  int result = -1;
  EXPECT_TRUE(ReturnsAtOnce([&] { result = p.load(); }, path));
  EXPECT_EQ(result, p.result);
  for (int i = 0; i < MsgSeamCallCount(); i++) titles->push_back(MsgSeamCall(i)->title);
  ASSERT_EQ(titles->size(), 1u);
  EXPECT_NE((*titles)[0].find(p.message), std::u16string::npos);
  EXPECT_EQ(StreamIsOpen(), 0);
  RemoveNotAFile(path);
}
#endif
