// The viewer keeps the save, save-as and password items in its menus and answers them: it never
// writes a network, so each gives its information box and leaves the network as it was (the
// modified mark stays in the title).
#ifdef QUIL_VIEWER
#include "viewer/viewer.h"
#include "../resources/menus.h"
#include "core/langtext.h"
#include "core/msgbox.h"

void RefuseSaveCommand(int id) {
  if (id == CMD_PASSWORD)
    ShowInfoText(235, LANG_ID(8008));
  else
    ShowInfoText(233, LANG_ID(8008));
}
#endif
