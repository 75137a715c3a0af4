// Win32 build: the runtime file and folder wrappers, wide calls or ANSI calls with converted
// paths (a path of 260 or more characters fails with -1, or null for WrapFopen).
#include "core/platform.h"
#include "core/misc.h"
#include <windows.h>
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <cstdlib>

#define W(s) ((const wchar_t*)(s))

// A name that stands for a device rather than a file: its full path lies in the device namespace
// ("COM1", "aux.txt" and "C:\x\COM1.bmp" all become "\\.\COM1"). A device is never opened to be
// read: a serial port or a console would hold the read for ever.
static int IsDeviceName(const char16_t* path) {
  if (UnicodeFlag) {
    wchar_t full[WRAP_ANSI_MAX + 8];
    DWORD n = GetFullPathNameW(W(path), WRAP_ANSI_MAX + 8, full, nullptr);
    return n >= 4 && n < WRAP_ANSI_MAX + 8 && !wcsncmp(full, L"\\\\.\\", 4);
  }
  char p[WRAP_ANSI_BUF], full[WRAP_ANSI_BUF + 8];
  if (WrapAnsiArg(path, p) <= 0) return 0;
  DWORD n = GetFullPathNameA(p, WRAP_ANSI_BUF + 8, full, nullptr);
  return n >= 4 && n < WRAP_ANSI_BUF + 8 && !strncmp(full, "\\\\.\\", 4);
}

// An open file is a file on the disk (no pipe, console or port).
static int IsDiskFile(int fd) { return GetFileType((HANDLE)_get_osfhandle(fd)) == FILE_TYPE_DISK; }

// Keeps a file opened for reading only when it is a file on the disk: else it is closed again and
// the open fails with EACCES.
static int KeepDiskFile(int fd) {
  if (fd < 0 || IsDiskFile(fd)) return fd;
  _close(fd);
  errno = EACCES;
  return -1;
}

static int WritesFile(const char16_t* mode) {
  for (; *mode && *mode != u','; mode++)  // the runtime's ",ccs=" part says nothing of it
    if (*mode == u'w' || *mode == u'a' || *mode == u'+') return 1;
  return 0;
}

FILE* WrapFopen(const char16_t* path, const char16_t* mode) {
  if (!path || !mode) return nullptr;
  if (StringLength(mode) >= 20) return nullptr;
  const int reads = !WritesFile(mode);
  if (reads && IsDeviceName(path)) {
    errno = EACCES;
    return nullptr;
  }
  FILE* f;
  if (UnicodeFlag) {
    f = _wfopen(W(path), W(mode));
  } else {
    char p[WRAP_ANSI_BUF], m[WRAP_ANSI_BUF];
    if (WrapAnsiArg(path, p) <= 0 || WrapAnsiArg(mode, m) <= 0) return nullptr;
    f = fopen(p, m);
  }
  if (!f || !reads || IsDiskFile(_fileno(f))) return f;
  fclose(f);
  errno = EACCES;
  return nullptr;
}

int WrapFclose(FILE* f) { return f ? fclose(f) : -1; }

int WrapOpen(const char16_t* path, int oflag, int pmode) {
  const int writes = _O_WRONLY | _O_RDWR | _O_APPEND | _O_CREAT | _O_TRUNC;
  const int reads = !(oflag & writes);
  if (!path) return -1;
  if (reads && IsDeviceName(path)) {
    errno = EACCES;
    return -1;
  }
  int fd;
  if (UnicodeFlag) {
    fd = _wopen(W(path), oflag, pmode);
  } else {
    char p[WRAP_ANSI_BUF];
    if (WrapAnsiArg(path, p) <= 0) return -1;
    fd = _open(p, oflag, pmode);
  }
  return reads ? KeepDiskFile(fd) : fd;
}

int WrapCreat(const char16_t* path, int pmode) {
  if (UnicodeFlag) return path ? _wcreat(W(path), pmode) : -1;
  char p[WRAP_ANSI_BUF];
  if (WrapAnsiArg(path, p) <= 0) return -1;
  return _creat(p, pmode);
}

int WrapClose(int fd) { return _close(fd); }

// A move within one folder is a rename, which MOVEFILE_WRITE_THROUGH does not flush: the data go
// to the disk here, before the file is closed and moved onto its name.
int WrapFlushFile(int fd) {
  HANDLE h = (HANDLE)_get_osfhandle(fd);
  if (h == INVALID_HANDLE_VALUE) return -1;
  return FlushFileBuffers(h) ? 0 : -1;
}
int WrapRead(int fd, void* buf, unsigned count) { return _read(fd, buf, count); }
int WrapWrite(int fd, const void* buf, unsigned count) { return _write(fd, buf, count); }
int64_t WrapLseek(int fd, int64_t offset, int origin) { return _lseeki64(fd, offset, origin); }
int64_t WrapFilelength(int fd) { return _filelengthi64(fd); }

int WrapRemove(const char16_t* path) {
  if (UnicodeFlag) return path ? _wremove(W(path)) : -1;
  char p[WRAP_ANSI_BUF];
  if (WrapAnsiArg(path, p) <= 0) return -1;
  return remove(p);
}

int WrapRename(const char16_t* from, const char16_t* to) {
  if (UnicodeFlag) return from && to ? _wrename(W(from), W(to)) : -1;
  char a[WRAP_ANSI_BUF], b[WRAP_ANSI_BUF];
  if (WrapAnsiArg(from, a) <= 0 || WrapAnsiArg(to, b) <= 0) return -1;
  return rename(a, b);
}

static int IsReadOnly(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// A read-only target is refused before the move is tried, whatever the file system would do.
int WrapReplaceFile(const char16_t* from, const char16_t* to) {
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (UnicodeFlag) {
    if (!from || !to || IsReadOnly(GetFileAttributesW(W(to)))) return -1;
    return MoveFileExW(W(from), W(to), flags) ? 0 : -1;
  }
  char a[WRAP_ANSI_BUF], b[WRAP_ANSI_BUF];
  if (WrapAnsiArg(from, a) <= 0 || WrapAnsiArg(to, b) <= 0) return -1;
  if (IsReadOnly(GetFileAttributesA(b))) return -1;
  return MoveFileExA(a, b, flags) ? 0 : -1;
}

int WrapAccess(const char16_t* path, int mode) {
  if (UnicodeFlag) return path ? _waccess(W(path), mode) : -1;
  char p[WRAP_ANSI_BUF];
  if (WrapAnsiArg(path, p) <= 0) return -1;
  return _access(p, mode);
}

int WrapIsFolder(const char16_t* path) {
  DWORD attributes = INVALID_FILE_ATTRIBUTES;
  if (UnicodeFlag) {
    if (path) attributes = GetFileAttributesW(W(path));
  } else {
    char p[WRAP_ANSI_BUF];
    if (WrapAnsiArg(path, p) > 0) attributes = GetFileAttributesA(p);
  }
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int WrapChmod(const char16_t* path, int pmode) {
  if (UnicodeFlag) return path ? _wchmod(W(path), pmode) : -1;
  char p[WRAP_ANSI_BUF];
  if (WrapAnsiArg(path, p) <= 0) return -1;
  return _chmod(p, pmode);
}

char16_t* WrapGetCwd(char16_t* buf, int maxLen) {
  if (!buf || maxLen < 1 || maxLen > WRAP_ANSI_MAX) return nullptr;
  if (UnicodeFlag) return _wgetcwd((wchar_t*)buf, maxLen) ? buf : nullptr;
  char p[WRAP_ANSI_BUF];
  if (!_getcwd(p, sizeof p)) return nullptr;
  MultiByteToWide(p, buf, maxLen);
  return buf;
}

int WrapChdir(const char16_t* path) {
  if (UnicodeFlag) return path ? _wchdir(W(path)) : -1;
  char p[WRAP_ANSI_BUF];
  if (WrapAnsiArg(path, p) <= 0) return -1;
  return _chdir(p);
}

char16_t* WrapFullPath(char16_t* absPath, const char16_t* relPath, int maxLen) {
  if (!absPath || !relPath || maxLen < 1) return nullptr;
  if (UnicodeFlag) return _wfullpath((wchar_t*)absPath, W(relPath), maxLen) ? absPath : nullptr;
  char p[WRAP_ANSI_BUF], full[WRAP_ANSI_BUF];
  if (WrapAnsiArg(relPath, p) <= 0) return nullptr;
  if (!_fullpath(full, p, WRAP_ANSI_MAX)) return nullptr;
  MultiByteToWide(full, absPath, maxLen);
  return absPath;
}

int WrapGetFtime(int fd, WrapTime* modified) {
  HANDLE h = (HANDLE)_get_osfhandle(fd);
  FILETIME written, local;
  if (h == INVALID_HANDLE_VALUE || !GetFileTime(h, nullptr, nullptr, &written)) return -1;
  if (!FileTimeToLocalFileTime(&written, &local)) return -1;
  return FileTimeToSystemTime(&local, (SYSTEMTIME*)modified) ? 0 : -1;
}
