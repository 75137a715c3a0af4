// Helpers of the file command tests: whole files read and written, and the message boxes shown.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "app/filedialog.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"

inline std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

inline std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

// Message numbers of the boxes shown since the last reset (from their help topics).
inline std::vector<int> ShownMessages() {
  std::vector<int> out;
  for (int i = 0; i < MsgSeamCallCount(); i++)
    if (const MsgBoxCall* c = MsgSeamCall(i)) out.push_back((int)c->helpTopic - 50000);
  return out;
}

// The file dialog's user: chooses the path in `choice` (empty: cancels) and notes the preset.
struct FileChoice {
  std::u16string choice;
  std::u16string preset;
};
inline int ChooseFile(FileDialogRun* run, void* context) {
  FileChoice* c = (FileChoice*)context;
  c->preset = run->file;
  if (c->choice.empty()) return 0;
  CopyStringLimited(run->file, c->choice.c_str(), FILEDLG_NAME_CHARS);
  return 1;
}
