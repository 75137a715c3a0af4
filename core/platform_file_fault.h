// Native build only: faults armed in the native file layer, so that tests can walk the failure
// paths of the code above it (a save whose file cannot be created, a disk that fills up, a
// replace that is refused). Each armed fault fires once, on the n-th call of its kind counted
// from arming, and fails that call as the platform's call fails (-1, or null for WrapFopen; a
// short write writes fewer bytes than asked). A failed close or flush of a file open for writing
// also loses the second half of what was written, as data that never reached the disk, so that
// code which ignores the failure is seen to leave a damaged file. A watcher sees each of these calls just before it
// acts (a close just after), so a test can look at the folder as a program killed at that point
// would leave it. The Win32 build has no such hook.
#pragma once

enum FileFaultKind {
  FILE_FAULT_OPEN,         // WrapOpen, WrapCreat, WrapFopen (any mode)
  FILE_FAULT_WRITE,        // WrapWrite fails with -1
  FILE_FAULT_SHORT_WRITE,  // WrapWrite writes half of the bytes (at least one fewer)
  FILE_FAULT_CLOSE,        // WrapClose closes the file but reports -1
  FILE_FAULT_FLUSH,        // WrapFlushFile reports -1 (the file stays open)
  FILE_FAULT_RENAME,       // WrapRename
  FILE_FAULT_REPLACE,      // WrapReplaceFile
  FILE_FAULT_REMOVE,       // WrapRemove
  FILE_FAULT_KINDS
};

// Arms the fault of that kind on the n-th call from now (1 = the next call); 0 disarms it.
void SetFileFault(FileFaultKind kind, int nth);
// Disarms every fault.
void ClearFileFaults();
// The number of calls of that kind since the last SetFileFault/ClearFileFaults for it.
int FileFaultCalls(FileFaultKind kind);

// Called with the kind of each counted call (WrapWrite: once as FILE_FAULT_WRITE, once as
// FILE_FAULT_SHORT_WRITE); null stops watching. The watcher's own file calls are not watched.
typedef void (*FileCallWatcher)(FileFaultKind kind);
void SetFileCallWatcher(FileCallWatcher watcher);

// Every counted call with the file it acts on (UTF-8 disk paths; for calls on an open file the
// path it was opened with), and for a rename or replace the target: a test sees which file was
// flushed, closed and moved, in order. Called as the watcher is; null stops recording.
struct FileCallRecord {
  FileFaultKind kind;
  const char* path;
  const char* target;  // rename and replace; else empty
};
typedef void (*FileCallRecorder)(const FileCallRecord& call);
void SetFileCallRecorder(FileCallRecorder recorder);
