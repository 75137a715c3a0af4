// The viewer's option file is "quilview.ini". In the folder the full program remembered last
// (Q384_PFAD) the viewer looks for its own file first and then for the full program's "quil.ini",
// which it offers to take over as a file found elsewhere (copied under the viewer's name). The
// older remembered folders hold only files of the full program.
#ifdef QUIL_VIEWER
#include "app/optionfile_internal.h"

static const RememberedOptionFile kLastFolder[] = {{u"quilview.ini", 0}, {u"quil.ini", 1}};
static const RememberedOptionFile kOlderFolders[] = {{u"quil.ini", 0}};

const RememberedOptionFile* RememberedOptionFiles(int folder, int* count) {
  if (folder == 0) {
    *count = 2;
    return kLastFolder;
  }
  *count = 1;
  return kOlderFolders;
}
#endif
