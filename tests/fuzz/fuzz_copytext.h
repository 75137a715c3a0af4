// The clipboard lines of the copy-text fuzz targets: the input as UTF-16LE text split at LF after
// a first marker line, read back through the copy-text line hook.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::u16string>& FuzzCopyLines() {
  static std::vector<std::u16string> lines;
  return lines;
}

// The hook's reader: 0 with line `index`, 1 when there is none or it is too long.
inline int ReadFuzzCopyLine(int index, int maxChars, char16_t* out) {
  const std::vector<std::u16string>& lines = FuzzCopyLines();
  if (index < 0 || index >= (int)lines.size() || (int)lines[index].size() > maxChars) return 1;
  for (size_t i = 0; i <= lines[index].size(); i++) out[i] = lines[index].c_str()[i];
  return 0;
}

// The marker line, then the input's lines (0 characters dropped).
inline void SetFuzzCopyLines(const char16_t* marker, const uint8_t* data, size_t size) {
  std::vector<std::u16string>& lines = FuzzCopyLines();
  lines.assign(1, marker);
  std::u16string line;
  for (size_t i = 0; i + 1 < size; i += 2) {
    char16_t c = (char16_t)(data[i] | data[i + 1] << 8);
    if (c == u'\n') {
      lines.push_back(line);
      line.clear();
    } else if (c) {
      line += c;
    }
  }
  lines.push_back(line);
}
