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

// The names the oldest backup waits under, out of the row, until the save has succeeded: a save
// stopped before its end (the program killed) may have left one of them taken.
static const char16_t* const kOldestOut[] = {u".~old", u".~ol1", u".~ol2", u".~ol3", u".~ol4",
                                             u".~ol5", u".~ol6", u".~ol7", u".~ol8", u".~ol9"};
constexpr int OLDEST_OUT_NAMES = (int)(sizeof kOldestOut / sizeof kOldestOut[0]);

static int OldestOutName(const char16_t* name, int n, int which, char16_t* out) {
  if (BackupName(name, n - 1, out)) return 1;
  if (StringLength(out) + StringLength(kOldestOut[which]) > STREAM_PATH_CHARS - 1) return 1;
  AppendString(out, kOldestOut[which]);
  return 0;
}

// Step s of the move up (0..n): 0 takes the oldest out of the row, 1..n-1 move backup n-s-1 to
// n-s, and n makes the copy the first backup. 1 when a name does not fit.
static int RowStepNames(const BackupRow* row, int s, char16_t* from, char16_t* to) {
  if (s == 0)
    return BackupName(row->name, row->n - 1, from) ||
           OldestOutName(row->name, row->n, row->out, to);
  if (s == row->n) {
    CopyStringLimited(from, row->copy, STREAM_PATH_CHARS);
    return BackupName(row->name, 0, to);
  }
  return BackupName(row->name, row->n - s - 1, from) || BackupName(row->name, row->n - s, to);
}

void UndoBackupRow(BackupRow* row) {
  char16_t from[STREAM_PATH_CHARS], to[STREAM_PATH_CHARS];
  for (int s = row->n; s >= 0; s--) {
    if (!row->moved[s]) continue;
    row->moved[s] = 0;
    // A move that cannot be undone leaves its file under the other name.
    if (RowStepNames(row, s, from, to) == 0) RenameKindFile(to, from, FILE_KIND_NETWORK);
  }
}

int MoveBackupRowUp(const char16_t* name, int n, const char16_t* copy, BackupRow* row) {
  *row = {};
  row->name = name;
  row->copy = copy;
  row->n = n;
  if (n < 1 || n > BACKUP_COUNT_MAX || StringLength(name) + 4 >= 261) return 1;
  char16_t from[STREAM_PATH_CHARS], to[STREAM_PATH_CHARS];
  row->out = 0;
  while (row->out < OLDEST_OUT_NAMES &&
         (OldestOutName(name, n, row->out, to) || KindFileExists(to, FILE_KIND_NETWORK)))
    row->out++;
  if (row->out == OLDEST_OUT_NAMES) return 2;
  for (int s = 0; s <= n; s++) {
    if (RowStepNames(row, s, from, to)) {
      UndoBackupRow(row);
      return 2;
    }
    if (s < n && !KindFileExists(from, FILE_KIND_NETWORK)) continue;  // a gap in the row
    if (RenameKindFile(from, to, FILE_KIND_NETWORK)) {
      UndoBackupRow(row);
      return 2;
    }
    row->moved[s] = 1;
  }
  return 0;
}

int DropOldestBackup(const char16_t* name, int n) {
  if (n < 1) return 0;
  int refused = 0;
  char16_t out[STREAM_PATH_CHARS];
  for (int k = 0; k < OLDEST_OUT_NAMES; k++)
    if (OldestOutName(name, n, k, out) == 0 && KindFileExists(out, FILE_KIND_NETWORK) &&
        DeleteKindFile(out, FILE_KIND_NETWORK) == 2)
      refused = 1;  // it stays under its waiting name
  return refused ? 2 : 0;
}

// Copies the network file to the first backup's temporary name (copy), where it waits until the
// new file holds the network's name: 0, or 1 (nothing left).
static int CopyToFirstBackup(const char16_t* name, char16_t* copy) {
  char16_t first[STREAM_PATH_CHARS];
  if (BackupName(name, 0, first) || MakeTempKindName(FILE_KIND_NETWORK, first, copy)) return 1;
  return CopyKindFile(name, copy, FILE_KIND_NETWORK) ? 1 : 0;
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
// write with its message); an old file that cannot go to the first backup still asks question
// 232, or each autosave would end without a word. 0 saved, 1 not saved (refused or skipped), 2
// the write failed.
// The new file is written whole under a temporary name and the old file copied to the first
// backup's temporary name, both flushed. The backups then move up by one and the copy becomes the
// first one, with the oldest kept out of the row; where a file cannot move, the row is put back
// and question 232 asks whether to save without a backup. Then the new file takes the network's
// name in one step (failing that, the row is put back), and only then is the oldest backup
// deleted. No other version is ever deleted: a save that fails leaves the old file and every
// backup as they were, and no temporary file.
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
  BackupRow row;
  SetCursorMode(CURSOR_BUSY_BEGIN);
  int r = WriteNetworkTemp(temp);
  int copied = 0, moved = 0;
  if (r == 0 && backups) {
    copied = CopyToFirstBackup(name, copy) == 0;
    moved = copied && MoveBackupRowUp(name, n, copy, &row) == 0;
  }
  SetCursorMode(CURSOR_BUSY_END);
  CloseBoxesAbove(level);
  if (r == 0 && backups && !moved) {
    // The row is as it was; the copy only repeats the file that still holds the name.
    if (copied) DeleteKindFile(copy, FILE_KIND_NETWORK);
    if (!SaveWithoutBackup()) {
      DeleteKindFile(temp, FILE_KIND_NETWORK);  // the old file stays, with all its backups
      return 1;
    }
  }
  if (r == 0) r = PlaceNetworkTemp(temp);
  if (r != 0) {
    if (moved) {
      UndoBackupRow(&row);
      // The copy back under its own name repeats the old file (one that could not move back
      // stays the first backup, and nothing is under its own name).
      DeleteKindFile(copy, FILE_KIND_NETWORK);
    }
    ShowSaveResultMessage(r);
    return 2;
  }
  ClearNetModified();
  SetLoadedVersion(NET_VERSION_CURRENT);
  if (moved && DropOldestBackup(name, n) == 2 && !quiet) ShowErrorText(231, LANG_ID(11133));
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
