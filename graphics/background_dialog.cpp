// Dialog 118 of the background picture: the file, its place and size on the grid (width and
// height coupled to the picture's aspect on request), the colour mode with the memory each mode
// takes, and the shown flag; and the switch of the shown flag from keys and the status window.
#include "app/dialog.h"
#include "app/dialog_ctl.h"
#include "app/filedialog.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/stream.h"
#include "graphics/background.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "views/view_services.h"

// The template number passed to RunDialog.
constexpr uint32_t BACKGROUND_TEMPLATE = 118;

void FlipBackgroundShown() {
  // Only the flag changes; the picture is neither loaded nor freed here.
  DocState.backgroundShown = !DocState.backgroundShown;
  InvalidateViews(3);  // every edit window and the status window's indicator
}

namespace {
// The records of the dialog now running; SetBackgroundCommand sets it around RunDialog, INITDIALOG
// takes it again from lParam, and help, spin, step, paint and destroy handling all use it.
DialogRecord* Descriptor = nullptr;

// "%i" as the dialogs read it: blanks, an optional sign, digits (what follows is ignored). 1 when
// a number that fits 32 bits was read.
int ScanNumber(const char16_t* s, int32_t* out) {
  while (*s == u' ' || *s == u'\t') s++;
  int neg = 0;
  // Example: "  -12x" gives -12 and 1, while "+" alone gives 0.
  if (*s == u'-' || *s == u'+') neg = *s++ == u'-';
  if (*s < u'0' || *s > u'9') return 0;
  int64_t v = 0;
  while (*s >= u'0' && *s <= u'9') {
    v = v * 10 + (*s++ - u'0');
    // Stopping once v passes 2^31 keeps long digit runs from overflowing v; the next test then
    // allows 2147483648 only with a minus sign, giving INT32_MIN.
    if (v > 0x80000000LL) return 0;
  }
  if (v > (neg ? 0x80000000LL : 0x7FFFFFFFLL)) return 0;
  *out = (int32_t)(neg ? -v : v);
  return 1;
}
void FormatNumber(char16_t* out, int32_t v) {
  // Negative values pass as their uint32 bits to "%i"; at most 16 units are written.
  uint32_t value = (uint32_t)v;
  FormatTextWith(out, 16, u"%i", &value, 1, nullptr, 0);
}
// A flag is set when its field gains focus with box 470 checked and cleared when the field loses
// focus. The text Couple writes into the other, unfocused field raises that field's EN_CHANGE with
// its flag at 0, so the coupling does not bounce back.
int CoupleWidth = 0, CoupleHeight = 0;

int ReadField(WrapWindow w, uint32_t id, int32_t* value) {
  char16_t text[16];
  DlgCtlGetText(w, id, text, 16);
  return ScanNumber(text, value);
}

// "= <length> <unit>" beside a width or height field: the cells in the network's length unit.
void ShowLength(WrapWindow w, uint32_t field, uint32_t target) {
  int32_t cells = 0;
  char16_t text[64] = u"";
  // An empty or negative field leaves the label blank; otherwise cells times 1000 over
  // DocState.scale goes to FormatDecimal3, with a scale of 0 taken as 1 so there is no division by
  // zero.
  if (ReadField(w, field, &cells) && cells >= 0) {
    uint32_t scale = DocState.scale ? DocState.scale : 1;
    char16_t number[24];
    FormatDecimal3(number, (uint32_t)((uint64_t)(uint32_t)cells * 1000 / scale));
    const char16_t* texts[2] = {number, GetLangText(LANG_ID(11839))};
    FormatTextWith(text, 64, u"= %s %s", nullptr, 0, texts, 2);
  }
  DlgCtlSetText(w, target, text);
}

// Writes the other field from this one in the picture's aspect.
void Couple(WrapWindow w, uint32_t from, uint32_t to, int pictureFrom, int pictureTo) {
  int32_t v;
  // Nothing is coupled without a loaded picture, with a picture side below 1, or while the source
  // field holds no non-negative number.
  if (!Background.pixels || pictureFrom < 1 || !ReadField(w, from, &v) || v < 0) return;
  char16_t text[16];
  // For a 400 x 300 picture, a width of 8 gives a height of 8 * 300 / 400 = 6; the 64-bit product
  // keeps large values from overflowing.
  FormatNumber(text, (int32_t)((int64_t)v * pictureTo / pictureFrom));
  DlgCtlSetText(w, to, text);
}
}  // namespace

intptr_t QUIL_DLGCALL DlgF_SetHgrBitmap(WrapWindow w, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam) {
  switch (message) {
    case DLGMSG_INITDIALOG: {
      Descriptor = (DialogRecord*)lParam;
      int r = InitDialogFromDescriptor(w, Descriptor);
      CoupleWidth = CoupleHeight = 0;
      ShowLength(w, 143, 199);
      ShowLength(w, 144, 201);
      // Fills both length labels from the starting fields; the result of InitDialogFromDescriptor
      // is passed on as its low byte.
      return r & 0xFF;
    }
    case DLGMSG_COMMAND: {
      uint32_t id = (uint32_t)(wParam & 0xFFFF), notify = (uint32_t)(wParam >> 16 & 0xFFFF);
      if (id == DLGID_HELP) {
        DlgCtlShowHelp(DescriptorHelpTopic(Descriptor));
        return 1;
      }
      // These buttons end the dialog with their id as RunDialog's result; SetBackgroundCommand
      // acts on 120 (choose), 121 (remove) and DLGR_OK, and any other result breaks its loop.
      if (id == 1 || id == 2 || id == 6 || id == 7 || id == 8 || (id >= 103 && id <= 105) ||
          (id >= 120 && id <= 137)) {
        DlgCtlEndDialog(w, id);
        return 1;
      }
      // The keep box is read on every command, so unchecking it stops the coupling at once.
      int keep = DlgCtlIsChecked(w, 470);
      if (id == 143 || id == 144) {
        int& coupled = id == 143 ? CoupleWidth : CoupleHeight;
        if (notify == 0x0100) coupled = keep;  // EN_SETFOCUS
        if (notify == 0x0200) coupled = 0;     // EN_KILLFOCUS
        if (notify == 0x0300) {                // EN_CHANGE
          ShowLength(w, id, id == 143 ? 199 : 201);
          if (coupled && keep) {
            if (id == 143)
              Couple(w, 143, 144, Background.width, Background.height);
            else
              Couple(w, 144, 143, Background.height, Background.width);
          }
        }
        return 1;
      }
      return 0;
    }
    case DLGMSG_VSCROLL: DialogSpinScroll(w, Descriptor, (WrapWindow)lParam, wParam); return 0;
    case DLGMSG_STEP: StepFieldValueAtCaret(Descriptor, (uint32_t)wParam); return 1;
    case DLGMSG_PAINT: PaintDialogFromDescriptor(w, Descriptor); return 0;
    // SaveDialogValues runs before RunDialog returns, and SetBackgroundCommand then reads the
    // records back through FindDescriptorItem.
    case DLGMSG_DESTROY: SaveDialogValues(w, Descriptor); return 0;
    default:
      if (message >= DLGMSG_CTLCOLORMSGBOX && message <= DLGMSG_CTLCOLORSTATIC)
        return (intptr_t)DialogControlColour((void*)wParam, message, (WrapWindow)lParam);
      return 0;
  }
}

namespace {
// Megabytes with two decimals of k kilo-pixels at a number of bits per pixel.
void Megabytes(char16_t* out, uint64_t kiloPixels, int bits) {
  // kiloPixels * bits / 8 is kilobytes; times 100 over 1024 gives hundredths of a megabyte: 1000
  // kilo-pixels at 24 bits give 292.
  FormatDecimal2(out, (uint32_t)(kiloPixels * (uint32_t)bits / 8 * 100 / 1024));
}
}  // namespace

int SetBackgroundCommand() {
  int x, y, wide, high;
  // The four edit buffers start from the current settings and outlive each run of the loop, so
  // typed values survive a reopening after an error.
  GetBackgroundSettings(&x, &y, &wide, &high, nullptr, nullptr, nullptr);
  char16_t fx[16], fy[16], fw[16], fh[16];
  FormatNumber(fx, x), FormatNumber(fy, y), FormatNumber(fw, wide), FormatNumber(fh, high);
  int modified = 0;
  uint32_t focus = DLG_NO_FOCUS;
  // The choices of the boxes stay as the user left them while the dialog runs again.
  int mode = GetBackgroundColourMode(), keepChoice = Background.keepAspect ? 1 : 0;
  int showChoice = DocState.backgroundShown ? 1 : 0;
  // The dialog opens again after a file is chosen, after a field error and after a failed load. It
  // ends on remove, on a result other than OK, or once the settings are applied.
  for (;;) {
    int named = Background.name[0] != 0, loaded = Background.pixels != nullptr;
    // "---" stays in the size and memory labels while no picture is loaded.
    char16_t size[64] = u"---", memory[4][24];
    for (auto& m : memory) CopyStringLimited(m, u"---", 24);
    if (loaded) {
      const uint32_t values[2] = {(uint32_t)Background.width, (uint32_t)Background.height};
      const char16_t* unit = GetLangText(LANG_ID(11832));
      FormatTextWith(size, 64, u"%i x %i %s", values, 2, &unit, 1);
      // k is truncated to whole kilo-pixels; the fourth memory entry uses the file's own depth,
      // matching mode 4.
      uint64_t k = (uint64_t)Background.width * (uint64_t)Background.height / 1024;
      const int bits[4] = {32, 24, 16, Background.bits};
      for (int i = 0; i < 4; i++) Megabytes(memory[i], k, bits[i]);
    }
    // The keep and shown boxes are disabled while no file is named.
    uint8_t keep = (uint8_t)((keepChoice ? DLGB_CHECKED : 0) | (named ? 0 : DLGB_DISABLED));
    uint8_t shown = (uint8_t)((showChoice ? DLGB_CHECKED : 0) | (named ? 0 : DLGB_DISABLED));
    DialogRecord d[] = {
        DlgTitle(LANG_ID(11820), 42008, focus),
        DlgText(190, LANG_ID(11821)),
        DlgTextPtr(191, Background.name),
        DlgText(120, LANG_ID(11822)),
        named ? DlgText(121, LANG_ID(11823)) : DlgTextOff(121, LANG_ID(11823)),
        DlgText(192, LANG_ID(11831)),
        DlgTextPtr(193, size),
        DlgText(208, LANG_ID(11833)),
        DlgText(209, LANG_ID(11834)),
        DlgRadio(400, LANG_ID(11835), mode == 1 ? DLGB_CHECKED : 0),
        DlgRadio(401, LANG_ID(11836), mode == 2 ? DLGB_CHECKED : 0),
        DlgRadio(402, LANG_ID(11837), mode == 3 ? DLGB_CHECKED : 0),
        DlgRadio(403, LANG_ID(11838), mode == 4 ? DLGB_CHECKED : 0),
        DlgTextPtr(210, memory[0]),
        DlgTextPtr(211, memory[1]),
        DlgTextPtr(212, memory[2]),
        DlgTextPtr(213, memory[3]),
        DlgText(195, LANG_ID(11824)),
        DlgText(196, LANG_ID(11825)),
        DlgText(197, LANG_ID(11826)),
        DlgText(198, LANG_ID(11827)),
        DlgText(200, LANG_ID(11828)),
        DlgTextPtr(199, u""),
        DlgTextPtr(201, u""),
        DlgEdit(141, fx, 8, DLGE_RANGE, 0, 32767),
        DlgEdit(142, fy, 8, DLGE_RANGE, 0, 32767),
        DlgEdit(143, fw, 8, DLGE_RANGE, 1, 32767),
        DlgEdit(144, fh, 8, DLGE_RANGE, 1, 32767),
        DlgCheck(470, LANG_ID(11829), keep),
        DlgCheck(471, LANG_ID(11830), shown),
        DlgOk(),
        DlgHelp(),
        DlgThird(),
        DlgEnd(),
    };
    Descriptor = d;
    int r = RunDialog(nullptr, BACKGROUND_TEMPLATE, DlgF_SetHgrBitmap, d);
    Descriptor = nullptr;
    // With no radio button checked, the mode falls back to 1.
    mode = FindDescriptorItem(d, 401)->button.flags & DLGB_CHECKED   ? 2
           : FindDescriptorItem(d, 402)->button.flags & DLGB_CHECKED ? 3
           : FindDescriptorItem(d, 403)->button.flags & DLGB_CHECKED ? 4
                                                                     : 1;
    // The boxes are read back only when they were enabled, so the earlier choices survive a run
    // without a file.
    if (named) {
      keepChoice = (FindDescriptorItem(d, 470)->button.flags & DLGB_CHECKED) ? 1 : 0;
      showChoice = (FindDescriptorItem(d, 471)->button.flags & DLGB_CHECKED) ? 1 : 0;
    }
    if (r == 121) {  // remove the picture
      CopyStringLimited(Background.name, u"", BACKGROUND_NAME_UNITS);
      DocState.backgroundShown = 0;
      FreeBackgroundPicture();
      modified = 1;
      break;
    }
    if (r == 120) {  // choose a file
      char16_t name[FILEDLG_NAME_CHARS] = {};
      int exists = 0;
      if (FileDialog(LANG_ID(11840), LANG_ID(11841), 42009, 0, 0, nullptr, FILE_KIND_NETWORK,
                     nullptr, &exists, name, u"bmp", LANG_ID(11842)) == FILEDLG_CHOSEN &&
          !SetBackgroundFileName(name)) {
        modified = 1;
        // The mode is set before loading because ReadBackgroundBitmap stores pixels in the current
        // mode's format. If the load fails, the new name stays and LoadBackgroundImage has already
        // shown the message.
        SetBackgroundColourMode(mode);
        if (LoadBackgroundImage() == 0) {
          // A new picture is shown at its place, at least one cell large.
          if (Background.cellsWide < 1 || Background.cellsHigh < 1) {
            // x and y are the values read before the loop, not the fields' current text; fw and fh
            // are reset so that the dialog shows 1.
            SetBackgroundPosition(x, y, 1, 1);
            CopyStringLimited(fw, u"1", 16), CopyStringLimited(fh, u"1", 16);
          }
          DocState.backgroundShown = 1;
          showChoice = 1;
        }
      }
      continue;
    }
    if (r != DLGR_OK) break;  // Cancel and the third button
    int32_t v[4];
    const char16_t* fields[4] = {fx, fy, fw, fh};
    int bad = -1;
    // The fields are checked in the order x, y, width, height, and the first one that cannot be
    // read gets the focus as 141 plus its index.
    for (int i = 0; i < 4 && bad < 0; i++)
      if (!ScanNumber(fields[i], &v[i])) bad = i;
    if (bad >= 0) {
      ShowErrorText(291, LANG_ID(8006));
      focus = 141u + (uint32_t)bad;
      continue;
    }
    if (v[0] < 0 || v[0] > 32767 || v[1] < 0 || v[1] > 32767) {
      ShowErrorText(292, LANG_ID(18009));
      focus = v[0] < 0 || v[0] > 32767 ? 141 : 142;
      continue;
    }
    if (v[2] < 1 || v[2] > 32767 || v[3] < 1 || v[3] > 32767) {
      ShowErrorText(293, LANG_ID(18009));
      focus = v[2] < 1 || v[2] > 32767 ? 143 : 144;
      continue;
    }
    Background.keepAspect = keepChoice;
    int show = showChoice;
    // Only a change of place, size or the shown flag marks the network modified; a change of mode
    // or keep box alone does not.
    if (v[0] != Background.cellX || v[1] != Background.cellY || v[2] != Background.cellsWide ||
        v[3] != Background.cellsHigh || show != (DocState.backgroundShown ? 1 : 0))
      modified = 1;
    SetBackgroundColourMode(mode);
    SetBackgroundPosition(v[0], v[1], v[2], v[3]);
    // The shown flag is forced off while no file is named.
    DocState.backgroundShown = named ? show : 0;
    // Reloading applies a new colour mode; if the load fails, the dialog runs again with no field
    // focused.
    if (named && LoadBackgroundImage()) {
      focus = DLG_NO_FOCUS;
      continue;
    }
    break;
  }
  // After the loop, the network is marked changed and the views repainted only if something
  // changed.
  if (modified) {
    SetNetModified();
    InvalidateViews(2);
  }
  return 0;
}
