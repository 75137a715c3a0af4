// Line-reference lists that an element record owns (a MemAlloc block and its length in words):
// removing a line and adding one alongside, shared by the stores that keep such lists.
#pragma once
#include <cstdint>

// Removes the line from the list: 0 unchanged, 1 changed, 2 the list became empty (freed).
int RemoveLineFromOwnedList(uint32_t** list, int32_t* length, uint32_t line);
// Adds newLine alongside line in a list that holds line: 0 done or nothing to do, 1 the list could
// not take it (limits or memory; what could be added is kept).
int AddLineAlongsideInOwnedList(uint32_t** list, int32_t* length, uint32_t line, uint32_t newLine);
