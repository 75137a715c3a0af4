// Line lists of the element sections: read in steps into a growing buffer, old forms converted,
// every list checked.
#include "elements/section_lists.h"
#include "core/misc.h"
#include "core/stream.h"
#include "elements/lines.h"
#include "model/netfile.h"

// Words arrive in steps of at most this many into a growing buffer: a false length ends at the
// stream's end, not at a huge allocation.
constexpr uint32_t LIST_READ_STEP = 65536;

int ReadSectionDwords(uint32_t count, uint32_t** out) {
  *out = nullptr;
  uint32_t* buffer = nullptr;
  uint32_t have = 0, room = 0;
  while (have < count) {
    uint32_t step = count - have < LIST_READ_STEP ? count - have : LIST_READ_STEP;
    if (have + step > room) {
      uint64_t want = (uint64_t)room + step;
      uint32_t* grown = want * 4 <= 0x7FFFFFFF
                            ? (uint32_t*)(buffer ? MemRealloc(buffer, (size_t)want * 4)
                                                 : MemAlloc((size_t)want * 4))
                            : nullptr;
      if (!grown) {
        if (buffer) MemFree(buffer);
        return NETSEC_MEMORY;
      }
      buffer = grown;
      room = (uint32_t)want;
    }
    for (uint32_t i = 0; i < step; i++)
      if (int r = StreamReadDword(&buffer[have + i])) {
        MemFree(buffer);
        return r;
      }
    have += step;
  }
  *out = buffer;
  return 0;
}

int ReadSectionLineList(int version, uint32_t count, uint32_t** list, int32_t* length) {
  *list = nullptr;
  *length = 0;
  if (count == 0) return 0;
  uint32_t* words = nullptr;
  int n = (int)count;
  if (version >= 14389) {
    if (int r = ReadSectionDwords(count, &words)) return r;
  } else {
    // Old lists: u16 words (at most 65535), each entry's flag word split in the oldest files.
    int capacity = 2 * n + 2;
    uint16_t* old = (uint16_t*)MemAlloc((size_t)capacity * sizeof(uint16_t));
    if (!old) return NETSEC_MEMORY;
    for (int i = 0; i < n; i++)
      if (int r = StreamReadWord(&old[i])) {
        MemFree(old);
        return r;
      }
    if (version < 14170) n = SplitOldLineRefFlags(old, n, capacity);
    int room = n > 0 ? 4 * n + 64 : 0;
    words = room ? (uint32_t*)MemAlloc((size_t)room * sizeof(uint32_t)) : nullptr;
    if (n >= 0 && !words) {
      MemFree(old);
      return NETSEC_MEMORY;
    }
    n = n < 0 ? -1 : ConvertOldLineRefList(old, n, words, room);
    MemFree(old);
    if (n < 0 || n > room) {
      if (words) MemFree(words);
      return NETSEC_FORMAT;
    }
  }
  if (n && CheckLineRefList(words, n)) {
    MemFree(words);
    return NETSEC_FORMAT;
  }
  if (n == 0 && words) {
    MemFree(words);
    words = nullptr;
  }
  *list = words;
  *length = n;
  return 0;
}
