// Line lists in the element sections of the network file: read without a limit on their size (in
// steps into a growing buffer, so that a false length ends at the stream's end), old forms
// converted, and every list checked.
#pragma once
#include <cstdint>

// count u32 words into a new MemAlloc block (null for 0): 0, 4 memory or the stream error.
int ReadSectionDwords(uint32_t count, uint32_t** out);
// A line-reference list of count words (u32 from 14389, else u16 words of the old form, converted):
// 0 with *list (MemAlloc, null when empty) and *length; 3 a list that fails the checks; 4 memory;
// or the stream error.
int ReadSectionLineList(int version, uint32_t count, uint32_t** list, int32_t* length);
