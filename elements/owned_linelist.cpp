// Line-reference lists owned by element records: removing and adding lines.
#include "elements/owned_linelist.h"
#include "core/misc.h"
#include "elements/lines.h"
#include "model/grid.h"

// 0 when there is no list or LineRefListRemove leaves the length unchanged. Otherwise the shorter
// length is stored and the net is marked modified.
int RemoveLineFromOwnedList(uint32_t** list, int32_t* length, uint32_t line) {
  if (!*list) return 0;
  int n = LineRefListRemove(*list, *length, line, 0);
  if (n == *length) return 0;
  *length = n;
  SetNetModified();
  // A list left with no entries is freed and its pointer set to null, so callers must not keep the
  // old pointer after a return of 2.
  if (n) return 1;
  MemFree(*list);
  *list = nullptr;
  return 2;
}

int AddLineAlongsideInOwnedList(uint32_t** list, int32_t* length, uint32_t line, uint32_t newLine) {
  if (!*list || !LineRefListContains(*list, *length, line)) return 0;
  // The scratch block holds LREF_ADD_LIMIT words, or the current length when that is larger.
  int room = *length > LREF_ADD_LIMIT ? *length : LREF_ADD_LIMIT;
  uint32_t* grown = (uint32_t*)MemAlloc((size_t)room * sizeof(uint32_t));
  if (!grown) return 1;
  int n = 0, result = 0;
  int a = LineRefListAddAlongside(*list, *length, grown, line, newLine, &n);
  // Results -2 and -3 mean not everything could be added. On 0 and -3 the first n words are moved
  // into a block of exactly n words that replaces the list, and if that block cannot be had, the
  // old list stays and 1 is returned.
  if (a == -2 || a == -3) result = 1;
  if ((a == 0 || a == -3) && n > 0) {
    uint32_t* fitted = (uint32_t*)MemAlloc((size_t)n * sizeof(uint32_t));
    if (fitted) {
      CopyMem(fitted, grown, (size_t)n * sizeof(uint32_t));
      MemFree(*list);
      *list = fitted;
      *length = n;
      SetNetModified();
    } else {
      result = 1;
    }
  }
  MemFree(grown);
  return result;
}
