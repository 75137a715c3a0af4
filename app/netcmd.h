// The network-file commands: open, import, save, save as with numbered backups, autosave, new
// network and the save question, the check before saving, the conversion of level changes of old
// files, and the network password command. Saving, autosave and the password live in files the
// viewer is built without.
#pragma once
#include <cstdint>
#include "model/netfile_options.h"

// ---- commands ---------------------------------------------------------------------------------------
// Opens a network file through the file dialog (a name presets it). Returns the load result, or
// -1 when nothing was loaded (dialog cancelled, file missing, save question cancelled).
int OpenNetworkCommand(const char16_t* name);
void ImportNetworkCommand();
int SaveNetworkAsCommand();     // 0 saved, 1 not saved
int SaveNetworkWithBackups();   // 0 saved, 1 not saved (also the menu's plain save)
int SaveNetworkWithMessages();  // 0 saved, 1 failed
// Called when the autosave countdown has run out: 0 saved, 1 nothing to do (also: the save would
// first have to ask the user something), 2 the save failed.
int AutosaveStep();
// The autosave flags; *interval gets the interval in seconds (0 = off).
uint32_t GetAutosaveOptions(int32_t* interval);
// 0, or 1 when the interval is neither 0 nor in 1..86399 (nothing changes); on success the
// countdown restarts from the new interval.
int SetAutosaveOptions(uint32_t bits, int32_t interval);
void NewNetwork();
int QuerySaveChanges();  // 1 the caller may go on, 0 cancelled
int CheckBeforeSave();   // 0 save, 1 do not save
// Number of reported problems, or -1 when a cell could not be written (no memory).
int CheckGridAfterLoad();
int ImportLegacyFileLists(const char16_t* name, int version);

// ---- the network password ---------------------------------------------------------------------------
void NetworkPasswordCommand();
int PromptNetworkPassword();  // 0 go on, 1 cancelled
// The stored field of a password (8..16 characters 0-9, A-Z): 17 narrow characters, none 0.
// 0, or 1 for a password of another form.
int DerivePasswordField(const char16_t* password, char* field);
// The password back from a stored field (17 + 1 units); 0, or 1 when the field is no such form.
int RecoverPassword(const char* field, char16_t* password);

// ---- backups ----------------------------------------------------------------------------------------
// The row of numbered backups "<base>.000.nt2".. while a save moves it up. Nothing is deleted on
// the way: the oldest backup of a full row waits out of the row under a name of its own
// ("<base>.~NN.nt2", NN 00..99, the first one free of files and folders; a save stopped before
// its end may have left some taken) until the new file holds the network name.
struct BackupRow {
  const char16_t* name;  // the network name
  const char16_t* copy;  // the old file's copy, in the network folder
  int n;                 // the backup count
  int top;               // the highest slot the move fills: the first gap, or n - 1
  int out;               // which waiting name the oldest backup took (-1: none, the row had a gap)
  // The steps done: the oldest out, each backup up by one, the copy in.
  unsigned char moved[BACKUP_COUNT_MAX + 1];
};
// Before the new file takes the network name: moves the row of n backups up as far as its first
// gap (a save stopped half way may have left one) and renames copy to "<base>.000.nt2"; only a
// full row sends its oldest backup out to a waiting name. Results: 0 moved; 1 no backups (n is 0,
// or the name is too long); 2 a file could not move: every move done so far is undone, and
// nothing is deleted.
int MoveBackupRowUp(const char16_t* name, int n, const char16_t* copy, BackupRow* row);
// Moves every file of the row back where it was (the copy to its own name); a move that cannot be
// undone leaves its file under the other name.
void UndoBackupRow(BackupRow* row);
// Once the new file holds the network name (after every successful save, whatever the count):
// when the count of n leaves room after the row's last backup, the newest file an earlier save
// left waiting (not the waiting name own of this save, -1 none) moves there; every other waiting
// file (also under the names earlier program versions gave the row's backups), and the first
// backup's temporary copy a stopped save left, is deleted. Folders of those
// names are left alone. 0, or 2 when a delete was refused (the file stays).
int DropWaitingBackups(const char16_t* name, int n, int own);
// "<base>.NNN.nt2" of a network name into out (260 units); 1 when it does not fit.
int BackupName(const char16_t* name, int number, char16_t* out);

// ---- services of other parts --------------------------------------------------------------------------
// What the commands need of parts that are built elsewhere or only on the platform; a null
// member is skipped.
struct FileCommandHooks {
  void (*suspendThreads)(int resume);  // the drawing and timer threads (Win32)
  void (*rebuildRecentMenus)();        // the recent-file items of every edit window (Win32)
  void (*updateDayPhase)(int force);   // the colours of the time of day
  int (*loadUserSymbolFiles)();        // the user symbol files of the network's list
  int (*importDrawingScript)(const char16_t* name);  // a script in the folder of scripts
  // The other end of a level change from the class-B cell (x, y) along direction, and the length
  // of the ramp in cells: 0 found (the start's mark bit is dropped), 1 found, else none.
  int (*findClassBPartner)(int* x, int* y, int* length, uint32_t direction);
  int (*clearClipboard)();                           // 0, 1 when it cannot be opened
  int (*appendClipboardLine)(const char16_t* text);  // 0, 1 or 2
};
extern FileCommandHooks FileCommands;
