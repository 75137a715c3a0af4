// The program's language file from the data folder of the build, for the fuzz targets whose texts
// depend on it (weekday names, item letters, the marker character).
#pragma once
#include "core/langtext.h"
#include "core/stream.h"

inline void FuzzLoadProgramLanguage() {
  StreamInit();
  InitLanguage();
  const char* dir = QUIL_DATA_DIR;
  char16_t folder[STREAM_PATH_CHARS];
  int n = 0;
  while (dir[n] && n < STREAM_PATH_CHARS - 2) {
    folder[n] = (char16_t)(unsigned char)dir[n];
    n++;
  }
  folder[n++] = u'/';
  folder[n] = 0;
  SetKindFolder(FILE_KIND_PROGRAM, folder);
  LoadLanguageFile(u"quil.lng", 1);
}
