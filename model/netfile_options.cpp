// The backup count, the autosave flags, interval and countdown, and the lowering of the countdown.
#include "model/netfile_options.h"
#include "model/general_section.h"
#include <atomic>

static int BackupCount = BACKUP_COUNT_DEFAULT;
#ifndef QUIL_VIEWER
uint32_t AutosaveBits = AUTOSAVE_BITS_DEFAULT;
int32_t AutosaveInterval = 0;
alignas(4) int32_t AutosaveCountdown = 0;
#endif

int GetBackupCount() { return BackupCount; }

int SetBackupCount(int n) {
  if (n < 0 || n > BACKUP_COUNT_MAX) return 1;
  BackupCount = n;
  return 0;
}

void SetAutosaveCountdown(int32_t* countdown, int32_t seconds) {
  std::atomic_ref<int32_t>(*countdown).store(seconds, std::memory_order_relaxed);
}

int32_t GetAutosaveCountdown(const int32_t* countdown) {
  return std::atomic_ref<const int32_t>(*countdown).load(std::memory_order_relaxed);
}

void RestartAutosaveCountdown() {
#ifndef QUIL_VIEWER
  SetAutosaveCountdown(&AutosaveCountdown, AutosaveInterval);
#endif
}

void LowerAutosaveCountdown(int simulated) {
#ifndef QUIL_VIEWER
  if (AutosaveInterval == 0) return;
  int wantSimulated = (AutosaveBits & AUTOSAVE_SIMULATED_TIME) ? 1 : 0;
  if ((simulated ? 1 : 0) != wantSimulated) return;
  // The timer thread and the user-interface thread both change it: interlocked.
  std::atomic_ref<int32_t>(AutosaveCountdown).fetch_sub(1, std::memory_order_relaxed);
#else
  (void)simulated;
#endif
}
