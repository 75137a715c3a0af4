// The folders of the file kinds and the small file functions beside the stream: file date,
// delete, rename, readability, byte copy, the UTF-16 mark test and the conversion to narrow text.
#include "core/stream.h"
#include "core/stream_internal.h"
#include "core/platform.h"
#include "core/misc.h"
#include <cerrno>

constexpr int KIND_FOLDERS = 7;  // kinds 0..6 are set; 20..23 follow the program folder

static char16_t gKindFolders[KIND_FOLDERS][STREAM_PATH_CHARS];

static const char16_t* const kProgramSubfolders[4] = {u"zoom2\\", u"zoom2g\\", u"zoom1\\",
                                                      u"zoom1g\\"};

static int IsFolderEnd(char16_t c) { return c == u'\\' || c == u'/'; }

// The folder of a kind: 0; 1 unknown kind (empty); 2 known, but too long (empty).
static int KindFolder(int kind, char16_t* out) {
  out[0] = 0;
  if (kind >= 0 && kind < KIND_FOLDERS) {
    CopyString(out, gKindFolders[kind]);
    return 0;
  }
  if (kind < FILE_KIND_ZOOM2 || kind > FILE_KIND_ZOOM1G) return 1;
  const char16_t* program = gKindFolders[FILE_KIND_PROGRAM];
  const char16_t* sub = kProgramSubfolders[kind - FILE_KIND_ZOOM2];
  if (StringLength(program) + StringLength(sub) >= STREAM_PATH_CHARS) return 2;
  CopyString(out, program);
  AppendString(out, sub);
  return 0;
}

int GetKindFolder(int kind, char16_t* folder) {
  if (!folder) return 1;
  return KindFolder(kind, folder) == 0 ? 0 : 1;
}

int SetKindFolder(int kind, const char16_t* folder) {
  if (kind < 0 || kind >= KIND_FOLDERS) return 1;
  if (!folder) folder = u"";
  int len = StringLength(folder);
  int addEnd = len > 0 && !IsFolderEnd(folder[len - 1]);
  if (len + addEnd >= STREAM_PATH_CHARS) return 2;
  CopyString(gKindFolders[kind], folder);
  if (addEnd) AppendString(gKindFolders[kind], u"\\");
  return 0;
}

int BuildKindPath(int kind, const char16_t* name, char16_t* path) {
  if (!path) return 1;
  path[0] = 0;
  if (!name) return 1;
  char16_t folder[STREAM_PATH_CHARS];
  if (KindFolder(kind, folder) == 2) return 1;  // an unknown kind leaves the name unchanged
  if (StringLength(folder) + StringLength(name) >= STREAM_PATH_CHARS) return 1;
  CopyString(path, folder);
  AppendString(path, name);
  return 0;
}

static const char16_t kTempSuffix[] = u".~tmp";

// The temporary file's name in the target's folder, into temp: name + ".~tmp" when that path fits,
// else a name of the target's own length (its last character replaced) that names no existing
// file, so wherever the target fits its temporary file fits too. 1 when the target does not fit.
int MakeTempKindName(int kind, const char16_t* name, char16_t* temp) {
  char16_t path[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, name, path)) return 1;
  int n = (int)StringLength(name);
  if (n < 1) return 1;
  if (n + (int)StringLength(kTempSuffix) < STREAM_PATH_CHARS) {
    AppendString(CopyString(temp, name), kTempSuffix);
    if (BuildKindPath(kind, temp, path) == 0) return 0;
  }
  const char16_t last = name[n - 1];
  if (last == u'\\' || last == u'/' || last == u':') return 1;  // no file name
  static const char16_t kLast[] = u"~!#$%&@^";
  CopyString(temp, name);
  for (int i = 0; kLast[i]; i++) {
    if (kLast[i] == last) continue;
    temp[n - 1] = kLast[i];
    BuildKindPath(kind, temp, path);
    if (IsFileReadable(path)) break;  // no such file
  }
  return 0;
}

// ---- file date ----------------------------------------------------------------------------------

void DecodeFileDate(uint16_t date, uint16_t time, int* year, int* month, int* day, int* hour,
                    int* minute, int* second) {
  if (year) *year = 1980 + (date >> 9);
  if (month) *month = (date >> 5) & 0x0F;
  if (day) *day = date & 0x1F;
  if (hour) *hour = time >> 11;
  if (minute) *minute = (time >> 5) & 0x3F;
  if (second) *second = (time & 0x1F) * 2;
}

void PackFileDate(int year, int month, int day, int hour, int minute, int second, uint16_t* date,
                  uint16_t* time) {
  int y = year - 1980;
  if (y < 0) y = 0;
  if (y > 127) y = 127;
  if (date) *date = (uint16_t)(y << 9 | (month & 0x0F) << 5 | (day & 0x1F));
  if (time) *time = (uint16_t)((hour & 0x1F) << 11 | (minute & 0x3F) << 5 | ((second / 2) & 0x1F));
}

int GetFileDate(const char16_t* name, int kind, int* year, int* month, int* day, int* hour,
                int* minute, int* second) {
  char16_t path[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, name, path)) return -1;
  int fd = WrapOpen(path, WRAP_O_RDONLY | WRAP_O_BINARY, 0);
  if (fd < 0) return -1;
  WrapTime t;
  int rc = WrapGetFtime(fd, &t);
  WrapClose(fd);
  if (rc != 0) return -1;
  uint16_t date, time;
  PackFileDate(t.year, t.month, t.day, t.hour, t.minute, t.second, &date, &time);
  DecodeFileDate(date, time, year, month, day, hour, minute, second);
  return 0;
}

// ---- delete, rename, readability, copy ----------------------------------------------------------

// Access denied: the runtime says so, or the file is there but may not be written.
static int IsAccessDenied(const char16_t* path, int error) {
  if (error == EACCES || error == EPERM) return 1;
  return WrapAccess(path, WRAP_ACCESS_EXISTS) == 0 && WrapAccess(path, WRAP_ACCESS_WRITE) != 0;
}

int DeleteKindFile(const char16_t* name, int kind) {
  char16_t path[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, name, path)) return 1;
  errno = 0;
  if (WrapRemove(path) == 0) return 0;
  return IsAccessDenied(path, errno) ? 2 : 1;
}

int RenameKindFile(const char16_t* oldName, const char16_t* newName, int kind) {
  char16_t from[STREAM_PATH_CHARS], to[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, oldName, from)) return 2;
  if (BuildKindPath(kind, newName, to)) return 1;
  if (WrapAccess(from, WRAP_ACCESS_WRITE) != 0) return 2;
  return WrapRename(from, to) == 0 ? 0 : 1;
}

int ReplaceKindFile(const char16_t* oldName, const char16_t* newName, int kind) {
  char16_t from[STREAM_PATH_CHARS], to[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, oldName, from) || BuildKindPath(kind, newName, to)) return 1;
  return WrapReplaceFile(from, to) == 0 ? 0 : 1;
}

int IsKindFileProtected(const char16_t* name, int kind) {
  char16_t path[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, name, path)) return 0;
  return WrapAccess(path, WRAP_ACCESS_EXISTS) == 0 && WrapAccess(path, WRAP_ACCESS_WRITE) != 0;
}

int KindFileExists(const char16_t* name, int kind) {
  char16_t path[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, name, path)) return 0;
  return WrapAccess(path, WRAP_ACCESS_EXISTS) == 0;
}

int IsKindFolder(const char16_t* name, int kind) {
  char16_t path[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, name, path)) return 0;
  return WrapIsFolder(path);
}

// Reads count bytes (fewer only at the end of the file): the bytes read, or -1.
static int ReadFull(int fd, char* buffer, unsigned count) {
  unsigned got = 0;
  while (got < count) {
    int n = WrapRead(fd, buffer + got, count - got);
    if (n < 0) return -1;
    if (n == 0) break;
    got += (unsigned)n;
  }
  return (int)got;
}

int SameKindFiles(const char16_t* a, const char16_t* b, int kind) {
  char16_t pathA[STREAM_PATH_CHARS], pathB[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, a, pathA) || BuildKindPath(kind, b, pathB)) return 0;
  int fa = WrapOpen(pathA, WRAP_O_RDONLY | WRAP_O_BINARY, 0);
  if (fa < 0) return 0;
  int fb = WrapOpen(pathB, WRAP_O_RDONLY | WRAP_O_BINARY, 0);
  if (fb < 0) {
    WrapClose(fa);
    return 0;
  }
  int64_t length = WrapFilelength(fa);
  int same = length >= 0 && length == WrapFilelength(fb);
  const unsigned kChunk = 65536;
  char* bufferA = same ? (char*)MemAlloc(kChunk) : nullptr;
  char* bufferB = same ? (char*)MemAlloc(kChunk) : nullptr;
  if (!bufferA || !bufferB) same = 0;
  while (same) {
    int na = ReadFull(fa, bufferA, kChunk), nb = ReadFull(fb, bufferB, kChunk);
    if (na < 0 || na != nb || CompareMem(bufferA, bufferB, (size_t)na) != 0) same = 0;
    if (na <= 0) break;
  }
  MemFree(bufferA);
  MemFree(bufferB);
  WrapClose(fa);
  WrapClose(fb);
  return same;
}

// Copies the bytes of the open file in into a new file at path, flushed to the disk before it is
// closed: 0, or 1 (the new file is gone).
static int CopyIntoNewFile(int in, const char16_t* path) {
  int out = WrapOpen(path, WRAP_O_WRONLY | WRAP_O_CREAT | WRAP_O_TRUNC | WRAP_O_BINARY,
                     WRAP_S_IREAD | WRAP_S_IWRITE);
  if (out < 0) return 1;
  const unsigned kChunk = 65536;
  char* buffer = (char*)MemAlloc(kChunk);
  int rc = buffer ? 0 : 1;
  while (!rc) {
    int n = WrapRead(in, buffer, kChunk);
    if (n == 0) break;
    if (n < 0 || WrapWrite(out, buffer, (unsigned)n) != n) rc = 1;
  }
  MemFree(buffer);
  if (!rc && WrapFlushFile(out) != 0) rc = 1;
  if (WrapClose(out) != 0) rc = 1;
  if (rc) WrapRemove(path);
  return rc;
}

int CopyKindFile(const char16_t* source, const char16_t* target, int kind) {
  char16_t from[STREAM_PATH_CHARS], to[STREAM_PATH_CHARS];
  if (BuildKindPath(kind, source, from) || BuildKindPath(kind, target, to)) return 1;
  int in = WrapOpen(from, WRAP_O_RDONLY | WRAP_O_BINARY, 0);
  if (in < 0) return 1;
  int rc = CopyIntoNewFile(in, to);
  WrapClose(in);
  return rc;
}

int IsFileReadable(const char16_t* path) {
  FILE* f = WrapFopen(path, u"rb");
  if (!f) return 1;
  WrapFclose(f);
  return 0;
}

// 0; 1 source not opened; 2 target not created; 3 a write (or a read of the source) failed;
// 4 closing the target failed.
int CopyFileBytes(const char16_t* source, const char16_t* target) {
  FILE* in = WrapFopen(source, u"rb");
  if (!in) return 1;
  FILE* out = WrapFopen(target, u"wb");
  if (!out) {
    WrapFclose(in);
    return 2;
  }
  int rc = 0;
  int c;
  while ((c = fgetc(in)) != EOF) {
    if (fputc(c, out) == EOF) {
      rc = 3;
      break;
    }
  }
  if (!rc && ferror(in)) rc = 3;  // a truncated copy is no copy
  WrapFclose(in);
  if (WrapFclose(out) != 0 && !rc) rc = 4;
  return rc;
}

// ---- UTF-16 text files --------------------------------------------------------------------------

int CanOpenTextFile(const char16_t* name, int kind) {
  if (StreamOpenRead(name, STREAM_READ_NEED_MARK, kind) != 0) return 0;
  StreamCloseRead();
  return 1;
}

// Writes the characters as narrow text (no mark) into name in the kind's folder: 0, or 4.
static int WriteNarrowFile(const char16_t* name, int kind, const char16_t* text, uint32_t count) {
  if (StreamOpenWrite(name, STREAM_WRITE_NARROW | STREAM_WRITE_FLUSH, kind) != 0) return 4;
  for (uint32_t i = 0; i < count; i++)
    if (StreamWriteChar(text[i]) != 0) return 4;  // the failed write has closed the file
  return StreamCloseWrite() == 0 ? 0 : 4;
}

// Reads a UTF-16 file (with its mark) and writes it again as narrow text without a mark:
// 0; 1, 2 or 3 from the open (1 also for a file shorter than 3 bytes or of unknown length);
// 3 a read failure; 5 out of memory; 4 writing failed; 6 the narrow text could not take the old
// file's place (a read-only file, a refused move). The narrow text goes to a temporary file first,
// which replaces the old file in one step when it is complete: the name always holds the old file
// or the new one, and on any failure the old file stays whole and the temporary file is removed.
int ConvertFileToNarrowText(const char16_t* name, int kind) {
  int rc = StreamOpenRead(name, STREAM_READ_NEED_MARK, kind);
  if (rc) return rc;
  int64_t length = StreamFileLength();
  if (length < 3) {
    StreamCloseRead();
    return 1;
  }
  int64_t capacity = (length - 2) / 2;
  char16_t* text = nullptr;
  if (capacity < 0x10000000) text = (char16_t*)MemAlloc((size_t)(capacity + 1) * sizeof(char16_t));
  if (!text) {
    StreamCloseRead();
    return 5;
  }
  uint32_t count = 0;
  while (count < (uint64_t)capacity) {
    uint32_t ch;
    rc = StreamReadChar(&ch);
    if (rc == STREAM_ERR_EOF) break;  // marks and skipped characters make the text shorter
    if (rc) {                         // the read error has closed the file
      MemFree(text);
      return 3;
    }
    text[count++] = (char16_t)ch;
  }
  StreamCloseRead();

  char16_t temp[STREAM_PATH_CHARS];
  int nameLen = StringLength(name);
  static const char16_t kTempEnd[] = u".~q";
  rc = 4;
  if (nameLen + StringLength(kTempEnd) < STREAM_PATH_CHARS) {
    CopyString(temp, name);
    AppendString(temp, kTempEnd);
    rc = WriteNarrowFile(temp, kind, text, count);
    if (rc == 0 && ReplaceKindFile(temp, name, kind) != 0) rc = 6;
    if (rc != 0) DeleteKindFile(temp, kind);  // the old file stays
  }
  MemFree(text);
  return rc;
}
