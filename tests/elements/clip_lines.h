// The clipboard lines of the copy-text tests: the copy-text hooks write into and read from a
// vector of lines while a ClipLines object lives.
#pragma once
#include <string>
#include <vector>
#include "elements/element_store.h"

inline std::vector<std::u16string> Clip;
inline int AppendToClip(const char16_t* line) {
  Clip.push_back(line);
  return 0;
}
inline int ReadFromClip(int index, int maxChars, char16_t* out) {
  if (index < 0 || index >= (int)Clip.size() || (int)Clip[index].size() > maxChars) return 1;
  for (size_t i = 0; i <= Clip[index].size(); i++) out[i] = Clip[index].c_str()[i];
  return 0;
}
struct ClipLines {
  ClipLines() {
    Clip.clear();
    CopyTextAppendLine = AppendToClip;
    CopyTextReadLine = ReadFromClip;
  }
  ~ClipLines() {
    CopyTextAppendLine = nullptr;
    CopyTextReadLine = nullptr;
  }
};
