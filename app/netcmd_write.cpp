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
// "<base>.<middle>.nt2" of a network name into out (260 units); 1 when it does not fit.
static int RowName(const char16_t* name, const char16_t* middle, char16_t* out) {
  char16_t base[STREAM_PATH_CHARS];
  CopyStringLimited(base, name, STREAM_PATH_CHARS);
  StripExtension(base);
  if (StringLength(base) + StringLength(middle) + 5 > STREAM_PATH_CHARS - 1) return 1;
  AppendString(AppendString(AppendString(AppendString(CopyString(out, base), u"."), middle), u"."),
               u"nt2");
  return 0;
}

int BackupName(const char16_t* name, int number, char16_t* out) {
  char16_t digits[12];
  digits[FormatUnsignedDigits(digits, (uint32_t)number, 3)] = 0;
  return RowName(name, digits, out);
}

// The names the oldest backup waits under, out of the row, until the save has succeeded:
// "<base>.~NN.nt2" (NN 00..99), as long as a backup's own name, so that it fits wherever the
// backup fits. A save stopped before its end (the program killed) may have left some taken.
constexpr int WAITING_NAMES = 100;

static int WaitingName(const char16_t* name, int number, char16_t* out) {
  const char16_t middle[] = {u'~', (char16_t)(u'0' + number / 10 % 10),
                             (char16_t)(u'0' + number % 10), 0};
  return RowName(name, middle, out);
}

// A file of the network folder that is no folder.
static int IsPlainFile(const char16_t* name) {
  return KindFileExists(name, FILE_KIND_NETWORK) && !IsKindFolder(name, FILE_KIND_NETWORK);
}

// Step s of the move up (0..top + 1): 0 takes the oldest of a full row out to its waiting name,
// 1..top move backup top-s to top-s+1, and top + 1 makes the copy the first backup. 1 when a name
// does not fit.
static int RowStepNames(const BackupRow* row, int s, char16_t* from, char16_t* to) {
  if (s == 0)
    return BackupName(row->name, row->n - 1, from) || WaitingName(row->name, row->out, to);
  if (s == row->top + 1) {
    CopyStringLimited(from, row->copy, STREAM_PATH_CHARS);
    return BackupName(row->name, 0, to);
  }
  return BackupName(row->name, row->top - s, from) || BackupName(row->name, row->top - s + 1, to);
}

void UndoBackupRow(BackupRow* row) {
  char16_t from[STREAM_PATH_CHARS], to[STREAM_PATH_CHARS];
  for (int s = row->top + 1; s >= 0; s--) {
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
  row->out = -1;
  if (n < 1 || n > BACKUP_COUNT_MAX || StringLength(name) + 4 >= 261) return 1;
  char16_t from[STREAM_PATH_CHARS], to[STREAM_PATH_CHARS];
  // The first gap of the row (a save stopped half way leaves one): the backups below it move up
  // into it, and only a full row sends its oldest out.
  int gap = 0;
  while (gap < n && BackupName(name, gap, to) == 0 && KindFileExists(to, FILE_KIND_NETWORK)) gap++;
  row->top = gap < n ? gap : n - 1;
  if (gap == n) {
    row->out = 0;
    while (row->out < WAITING_NAMES &&
           (WaitingName(name, row->out, to) || KindFileExists(to, FILE_KIND_NETWORK)))
      row->out++;
    if (row->out == WAITING_NAMES) return 2;
  }
  for (int s = gap == n ? 0 : 1; s <= row->top + 1; s++) {
    if (RowStepNames(row, s, from, to) || RenameKindFile(from, to, FILE_KIND_NETWORK)) {
      UndoBackupRow(row);
      return 2;
    }
    row->moved[s] = 1;
  }
  return 0;
}

// The names the program's earlier saves sent the oldest backup out to: "<backup>.~old", and
// "<backup>.~ol1".."<backup>.~ol9" when that was taken, the backup by the count of then.
static const char16_t* const kEarlierOut[] = {u".~old", u".~ol1", u".~ol2", u".~ol3", u".~ol4",
                                              u".~ol5", u".~ol6", u".~ol7", u".~ol8", u".~ol9"};
constexpr int EARLIER_OUT_NAMES = (int)(sizeof kEarlierOut / sizeof kEarlierOut[0]);

// Waiting name i of a row of n backups, oldest first: the earlier names of the row's backups
// (i < EARLIER_OUT_NAMES * n), then the waiting names. 1 when it does not fit.
static int LeftWaitingName(const char16_t* name, int n, int i, char16_t* out) {
  int earlier = EARLIER_OUT_NAMES * n;
  if (i >= earlier) return WaitingName(name, i - earlier, out);
  const char16_t* suffix = kEarlierOut[i / n];
  if (BackupName(name, i % n, out) ||
      StringLength(out) + StringLength(suffix) > STREAM_PATH_CHARS - 1)
    return 1;
  AppendString(out, suffix);
  return 0;
}

int DropWaitingBackups(const char16_t* name, int n, int own) {
  char16_t slot[STREAM_PATH_CHARS], waiting[STREAM_PATH_CHARS];
  if (n < 0 || n > BACKUP_COUNT_MAX) n = 0;
  const int names = EARLIER_OUT_NAMES * n + WAITING_NAMES;
  if (own >= 0) own += EARLIER_OUT_NAMES * n;
  // The row's last backup: when the count leaves room after it (a save stopped after the oldest
  // went out, or a count raised since), the newest file an earlier save left waiting, which is
  // older than every backup of the row, goes there.
  int last = n - 1;
  while (last >= 0 &&
         !(BackupName(name, last, slot) == 0 && KindFileExists(slot, FILE_KIND_NETWORK)))
    last--;
  int room = n >= 1 && last < n - 1;
  int refused = 0;
  for (int i = names - 1; i >= 0; i--) {
    if (LeftWaitingName(name, n, i, waiting) || !IsPlainFile(waiting)) continue;
    if (room && i != own) {
      room = 0;  // one that cannot move stays under its waiting name
      if (BackupName(name, last + 1, slot) == 0) RenameKindFile(waiting, slot, FILE_KIND_NETWORK);
    } else if (DeleteKindFile(waiting, FILE_KIND_NETWORK) == 2) {
      refused = 1;  // it stays under its waiting name
    }
  }
  // The old file's copy a stopped save left under its temporary name: the row or the network
  // name holds that version.
  char16_t first[STREAM_PATH_CHARS], copy[STREAM_PATH_CHARS];
  if (BackupName(name, 0, first) == 0 && MakeTempKindName(FILE_KIND_NETWORK, first, copy) == 0 &&
      IsPlainFile(copy) && DeleteKindFile(copy, FILE_KIND_NETWORK) == 2)
    refused = 1;
  return refused ? 2 : 0;
}

// Copies the network file to the first backup's temporary name (copy), where it waits until the
// new file holds the network's name: 0, or 1 (nothing left).
static int CopyToFirstBackup(const char16_t* name, char16_t* copy) {
  char16_t first[STREAM_PATH_CHARS];
  if (BackupName(name, 0, first) || MakeTempKindName(FILE_KIND_NETWORK, first, copy)) return 1;
  return CopyKindFile(name, copy, FILE_KIND_NETWORK) ? 1 : 0;
}

// The first backup is already the network file byte for byte (a save stopped after its copy
// became the first backup, before the new file took the name): the row holds the old file.
static int FirstBackupHoldsTheFile(const char16_t* name) {
  char16_t first[STREAM_PATH_CHARS];
  return BackupName(name, 0, first) == 0 && SameKindFiles(name, first, FILE_KIND_NETWORK);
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
// backup's temporary name, both flushed. The backups then move up as far as the row's first gap
// and the copy becomes the first one; only a full row sends its oldest out to a waiting name.
// Where a file cannot move, the row is put back and question 232 asks whether to save without a
// backup. When the first backup already is the old file byte for byte (a save stopped after its
// copy took that name), nothing is copied or moved. Then the new file takes the network's name in
// one step (failing that, the row is put back), and only then is the oldest backup deleted; where
// the count leaves room after the row's last backup, the newest version a stopped save left
// waiting goes there, and every other waiting file is deleted. No other version is ever deleted:
// a save that fails leaves the old file and every backup as they were, and no temporary file,
// and after a save stopped at any point the next one keeps every version the count allows, each
// once.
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
  int held = 0, copied = 0, moved = 0;
  if (r == 0 && backups) {
    held = FirstBackupHoldsTheFile(name);
    copied = !held && CopyToFirstBackup(name, copy) == 0;
    moved = copied && MoveBackupRowUp(name, n, copy, &row) == 0;
  }
  SetCursorMode(CURSOR_BUSY_END);
  CloseBoxesAbove(level);
  if (r == 0 && backups && !held && !moved) {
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
  if (DropWaitingBackups(name, n, moved ? row.out : -1) == 2 && !quiet)
    ShowErrorText(231, LANG_ID(11133));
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
