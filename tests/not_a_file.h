// Names of files to read that stand for no file on the disk: a named pipe that no program writes
// to and a folder (native build), a device (Win32 build). A reader that opens such a pipe or
// device as a file may wait for ever; ReturnsAtOnce runs the reader in a thread of its own and,
// when it has not come back within the limit, lets it go on where it can (a pipe is opened for
// writing and closed again, which ends the reader's wait, and an empty file takes its place), so
// that the test fails instead of hanging.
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
#endif
