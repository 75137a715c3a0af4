// Saving: save, save as, numbered backups, the check before saving and autosave (the viewer is
// built without them).
#ifndef QUIL_VIEWER
#include "app/cursor.h"
#include "app/filedialog.h"
#include "app/infobox.h"
#include "app/netcmd.h"
#include "app/recent.h"
#include "app/titles.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/stream.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_messages.h"
#include "model/netfile_options.h"
#include "model/password.h"

constexpr int32_t AUTOSAVE_INTERVAL_MAX = 86399;

static int IsUnnamed() { return IsNetworkUnnamed(); }

static void CloseBoxesAbove(int level) {
  while (GetInfoBoxLevel() > level) CloseInfoBox();
}

// ---- backups ------------------------------------------------------------------------------------------
int BackupName(const char16_t* name, int number, char16_t* out) {
  char16_t base[STREAM_PATH_CHARS];
  CopyStringLimited(base, name, STREAM_PATH_CHARS);
  StripExtension(base);
  char16_t digits[12];
  digits[FormatUnsignedDigits(digits, (uint32_t)number, 3)] = 0;
  if (StringLength(base) + StringLength(digits) + 5 > STREAM_PATH_CHARS - 1) return 1;
  AppendString(AppendString(AppendString(AppendString(CopyString(out, base), u"."), digits), u"."),
               u"nt2");
  return 0;
}

// Copies the network file to the first backup's temporary name (copy), where it waits until the
// new file holds the network's name: 0, or 1 (nothing left).
static int CopyToFirstBackup(const char16_t* name, char16_t* copy) {
  char16_t first[STREAM_PATH_CHARS];
  if (BackupName(name, 0, first) || MakeTempKindName(FILE_KIND_NETWORK, first, copy)) return 1;
  return CopyKindFile(name, copy, FILE_KIND_NETWORK) ? 1 : 0;
}

int RotateBackups(const char16_t* name, int n, const char16_t* copy, int* deleteRefused) {
  *deleteRefused = 0;
  if (n < 1) return 1;
  if (StringLength(name) + 4 >= 261) return 1;
  char16_t older[STREAM_PATH_CHARS], newer[STREAM_PATH_CHARS];
  if (BackupName(name, n - 1, older)) return 1;
  if (DeleteKindFile(older, FILE_KIND_NETWORK) == 2) *deleteRefused = 1;
  for (int k = n - 1; k >= 1; k--) {
    if (BackupName(name, k - 1, newer) || BackupName(name, k, older)) continue;
    RenameKindFile(newer, older, FILE_KIND_NETWORK);  // a gap in the row is no fault
  }
  // A rename never replaces a file: where a backup could not move up, the copy goes.
  if (BackupName(name, 0, newer) || RenameKindFile(copy, newer, FILE_KIND_NETWORK)) {
    DeleteKindFile(copy, FILE_KIND_NETWORK);
    return 2;
  }
  return 0;
}

// The network file can go to the first backup: it is there and not read-only.
static int CanBackUp(const char16_t* name) {
  return KindFileExists(name, FILE_KIND_NETWORK) && !IsKindFileProtected(name, FILE_KIND_NETWORK);
}

// Question 232: no backup can be made; save anyway? 1 when the user says yes.
static int SaveWithoutBackup() {
  char16_t text[400];
  int k = CopyStringLimited(text, GetLangText(LANG_ID(11134)), 200);
  text[k++] = u'\n';
  CopyStringLimited(text + k, GetLangText(LANG_ID(11135)), 400 - k);
  return AskQuestion(232, text) == MSG_RESULT_YES;
}

// ---- the check before saving ------------------------------------------------------------------------------
static int NeedsPassword() {
  if (!IsNetworkProtected()) return 0;
  const char* entered = GetEnteredPassword();
  return !entered[0] || CompareStringsNoCaseA(entered, GetPasswordField()) != 0;
}

static int IsOlderVersion() {
  int v = GetLoadedVersion();
  return v != 0 && v != NET_VERSION_CURRENT;
}

int CheckBeforeSave() {
  if (IsNetworkProtected() && PromptNetworkPassword()) return 1;
  if (IsOlderVersion()) {
    if (AskQuestion(241, GetLangText(LANG_ID(11480))) != MSG_RESULT_YES) return 1;
    SetLoadedVersion(NET_VERSION_CURRENT);
  }
  return 0;
}

// ---- saving -------------------------------------------------------------------------------------------
// Writes the network file under the busy cursor: 0, or the save's result code (nothing shown).
static int WriteNetworkBusy() {
  int level = GetInfoBoxLevel();
  SetCursorMode(CURSOR_BUSY_BEGIN);
  int r = WriteNetworkFile();
  SetCursorMode(CURSOR_BUSY_END);
  CloseBoxesAbove(level);
  if (r == 0) {
    ClearNetModified();
    SetLoadedVersion(NET_VERSION_CURRENT);
  }
  return r;
}

int SaveNetworkWithMessages() {
  int r = WriteNetworkBusy();
  if (r == 0) return 0;
  ShowSaveResultMessage(r);
  return 1;
}

int SaveNetworkAsCommand() {
  if (CheckBeforeSave()) return 1;
  char16_t file[FILEDLG_NAME_CHARS];
  int exists = 0;
  if (FileDialog(LANG_ID(11220), LANG_ID(11021), 42002, 1, 0, nullptr, FILE_KIND_NETWORK, nullptr,
                 &exists, file, u"nt3", LANG_ID(11223)) != FILEDLG_CHOSEN)
    return 1;
  if (exists) {
    char16_t text[600];
    int n = CopyStringLimited(text, GetLangText(LANG_ID(11022)), 200);
    n += CopyStringLimited(text + n, file, FILEDLG_NAME_CHARS);
    CopyStringLimited(text + n, GetLangText(LANG_ID(11023)), 600 - n);
    if (AskQuestion(253, text) != MSG_RESULT_YES) return 1;
  }
  SetNetworkName(file);
  UpdateWindowTitles(-1);
  char16_t path[STREAM_PATH_CHARS];
  if (BuildKindPath(FILE_KIND_NETWORK, file, path) == 0) AddRecentFile(path);
  if (FileCommands.rebuildRecentMenus) FileCommands.rebuildRecentMenus();
  if (SaveNetworkWithMessages()) {
    SetNetworkUnnamed();
    UpdateWindowTitles(-1);
    return 1;
  }
  return 0;
}

// Saving under the current name with the backups. quiet (autosave): a network that would need its
// password or the version question is not saved, and a missing or read-only file is written
// without the question (a missing one has nothing to keep, a read-only one is refused by the
// write with its message); the old file that cannot be copied to the first backup still asks
// question 232, or each autosave would end without a word. 0 saved, 1 not saved (refused or
// skipped), 2 the write failed.
// The new file is written whole under a temporary name and the old file copied to the first
// backup's temporary name; the new file then takes the network's name in one step, and only after
// that do the backups move up and the copy become the first one. A save that fails on the way
// leaves the old file and every backup as they were, and no temporary file.
static int SaveWithBackups(int quiet) {
  if (IsUnnamed()) return quiet ? 1 : (SaveNetworkAsCommand() ? 1 : 0);
  if (quiet) {
    if (NeedsPassword() || IsOlderVersion()) return 1;
  } else if (CheckBeforeSave()) {
    return 1;
  }
  const char16_t* name = GetNetworkName();
  int n = GetBackupCount(), backups = 0;
  if (n >= 1) {
    if (StringLength(name) + 4 >= 261) {
      if (!quiet) ShowInfoText(230, LANG_ID(11126));
    } else if (CanBackUp(name)) {
      backups = 1;
    } else if (!quiet && !SaveWithoutBackup()) {
      return 1;
    }
  }
  int level = GetInfoBoxLevel();
  char16_t temp[STREAM_PATH_CHARS], copy[STREAM_PATH_CHARS];
  SetCursorMode(CURSOR_BUSY_BEGIN);
  int r = WriteNetworkTemp(temp);
  int copied = 0;
  if (r == 0 && backups) copied = CopyToFirstBackup(name, copy) == 0;
  SetCursorMode(CURSOR_BUSY_END);
  CloseBoxesAbove(level);
  if (r == 0 && backups && !copied && !SaveWithoutBackup()) {
    DeleteKindFile(temp, FILE_KIND_NETWORK);  // the old file stays, with all its backups
    return 1;
  }
  if (r == 0) r = PlaceNetworkTemp(temp);
  if (r != 0) {
    if (copied) DeleteKindFile(copy, FILE_KIND_NETWORK);
    ShowSaveResultMessage(r);
    return 2;
  }
  ClearNetModified();
  SetLoadedVersion(NET_VERSION_CURRENT);
  int refused = 0;
  if (copied) RotateBackups(name, n, copy, &refused);
  if (refused && !quiet) ShowErrorText(231, LANG_ID(11133));
  return 0;
}

int SaveNetworkWithBackups() { return SaveWithBackups(0) ? 1 : 0; }

// ---- autosave -----------------------------------------------------------------------------------------
uint32_t GetAutosaveOptions(int32_t* interval) {
  if (interval) *interval = AutosaveInterval;
  return AutosaveBits;
}

int SetAutosaveOptions(uint32_t bits, int32_t interval) {
  if (interval != 0 && (interval < 1 || interval > AUTOSAVE_INTERVAL_MAX)) return 1;
  AutosaveBits = bits;
  AutosaveInterval = interval;
  SetAutosaveCountdown(&AutosaveCountdown, interval);
  return 0;
}

int AutosaveStep() {
  if (AutosaveInterval == 0) return 1;
  int r = 1;
  if (!((AutosaveBits & AUTOSAVE_ONLY_MODIFIED) && !IsNetModified()) && !IsUnnamed()) {
    r = SaveWithBackups(1);
    r = r == 0 ? 0 : (r == 2 ? 2 : 1);
  }
  // The countdown restarts when the save (and its message) has ended, so that the simulation gets
  // the whole interval between two autosaves however long a save takes.
  SetAutosaveCountdown(&AutosaveCountdown, AutosaveInterval);
  return r;
}
#endif
