// The native file layer's calls of one action, recorded in order, and the check that every file
// written and then moved onto another name reached the disk first: flushed after its last write,
// before its close, and closed before the move.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include "core/platform_file_fault.h"

// A file's bytes, or kMissingFile where the path holds no file.
inline const char* const kMissingFile = "<missing>";
inline std::string ReadOrMissing(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return kMissingFile;
  std::string s;
  int c;
  while ((c = std::fgetc(f)) != EOF) s.push_back((char)c);
  std::fclose(f);
  return s;
}

struct RecordedFileCall {
  FileFaultKind kind;
  std::string file, target;  // the file names without their folders
};

inline std::vector<RecordedFileCall>& RecordedFileCalls() {
  static std::vector<RecordedFileCall> calls;
  return calls;
}

inline std::string FileNameOf(const char* path) {
  std::string p = path ? path : "";
  size_t slash = p.find_last_of("/\\");
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

inline void RecordFileCall(const FileCallRecord& call) {
  RecordedFileCalls().push_back({call.kind, FileNameOf(call.path), FileNameOf(call.target)});
}

// Records the file calls until StopRecordingFileCalls (the record of the last action is kept).
inline void StartRecordingFileCalls() {
  RecordedFileCalls().clear();
  SetFileCallRecorder(RecordFileCall);
}
inline void StopRecordingFileCalls() { SetFileCallRecorder(nullptr); }

// The names of the written files that were moved onto another name ("file>target" each, in the
// order of the moves), and in *faults a line for each one that was not flushed after its last
// write and before its close, or not closed before the move.
inline std::vector<std::string> FilesMovedIntoPlace(const std::vector<RecordedFileCall>& calls,
                                                    std::string* faults) {
  std::vector<std::string> moved;
  faults->clear();
  for (size_t i = 0; i < calls.size(); i++) {
    if (calls[i].kind != FILE_FAULT_RENAME && calls[i].kind != FILE_FAULT_REPLACE) continue;
    const std::string& f = calls[i].file;
    long lastWrite = -1;
    for (size_t k = 0; k < i; k++)
      if (calls[k].kind == FILE_FAULT_WRITE && calls[k].file == f) lastWrite = (long)k;
    if (lastWrite < 0) continue;  // not written here (an older backup moving up)
    moved.push_back(f + ">" + calls[i].target);
    long flush = -1, close = -1;
    for (size_t k = (size_t)lastWrite + 1; k < i; k++) {
      if (calls[k].file != f) continue;
      if (calls[k].kind == FILE_FAULT_FLUSH && flush < 0 && close < 0) flush = (long)k;
      if (calls[k].kind == FILE_FAULT_CLOSE && close < 0) close = (long)k;
    }
    if (close < 0) *faults += f + ": not closed before the move\n";
    if (flush < 0) *faults += f + ": not flushed after its last write and before its close\n";
  }
  return moved;
}
