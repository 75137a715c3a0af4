// Stored lists whose text is longer than the dialog fields that show them (COND_TEXT_CAPACITY
// units): a line list of twelve entries of twenty lines each, and a depot-slot list naming 120
// slots of two depots with names of sixteen characters. Both are made as a file would hold them.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/misc.h"
#include "elements/conditions.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/schedule_text.h"

// Makes the lines "L0000001".."L0000240" in an emptied line table; the list's words.
inline std::vector<uint32_t> MakeLongLineList() {
  std::vector<uint32_t> words(COND_MAX_WORDS, 0);
  EXPECT_EQ(InitLineTable(), 1);
  ClearLineTable();
  std::u16string text;
  for (int entry = 0; entry < 12; entry++) {
    if (entry) text += u", ";
    for (int k = 0; k < 20; k++) {
      std::u16string name = u"L";
      std::u16string digits = u"0000000";
      int n = 20 * entry + k + 1;
      for (int d = 6; d >= 0 && n; d--, n /= 10) digits[(size_t)d] = (char16_t)(u'0' + n % 10);
      name += digits;
      EXPECT_EQ(CreateLine(name.c_str(), 0, 0), 0);
      if (k) text += u"+";
      text += name;
    }
  }
  int n = ParseConditions(text.c_str(), COND_KIND_ACTIONS, words.data());
  EXPECT_GT(n, 0);
  words.resize(n > 0 ? (size_t)n : 0);
  char16_t shown[COND_TEXT_CAPACITY];
  EXPECT_EQ(FormatConditionText(shown, COND_TEXT_CAPACITY, words.data(), n), 1);  // it is cut
  return words;
}

// Makes the depots "Abcdefghijklmno1" and "Abcdefghijklmno2" with slots 1..60 each in an emptied
// depot store (in cells of row 40); the pair list of all their slots.
inline std::vector<uint32_t> MakeLongSlotList() {
  FreeDepots();
  std::vector<uint32_t> pairs;
  for (int depot = 1; depot <= 2; depot++) {
    DepotRecord templ = {};
    templ.id = depot;
    CopyString(templ.name, depot == 1 ? u"Abcdefghijklmno1" : u"Abcdefghijklmno2");
    for (int slot = 1; slot <= 60; slot++) {
      DepotSlot s = {60 * depot + slot, 40, 0, slot, 0, 0, 0, 0};
      EXPECT_EQ(AddDepotSlot(&templ, &s), 0);
      pairs.push_back((uint32_t)depot);
      pairs.push_back((uint32_t)slot);
    }
  }
  char16_t shown[COND_TEXT_CAPACITY];
  EXPECT_EQ(FormatPairList(shown, COND_TEXT_CAPACITY, pairs.data(), (int)pairs.size()), 1);
  return pairs;
}
