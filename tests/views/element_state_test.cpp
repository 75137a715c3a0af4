// The display state of an element's cell comes from its kind's store: stops (their two-state
// form), slow sections and buffer stops; a cell without a record of its kind shows that kind's
// neutral state.
#include <gtest/gtest.h>
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "elements/prell.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "graphics/colours.h"
#include "views/view_services.h"

TEST(ElementState, CellsShowTheStateOfTheirStore) {
  FreeHstList();
  FreeLfstList();
  PrellDeleteAll();
  int saved3 = ShowOption[3], saved6 = ShowOption[6];
  ShowOption[3] = ShowOption[6] = 0;
  ASSERT_EQ(SetHstAt(1, 1, 0, 1, HST_TWO_STATE, 1, 0, 3, nullptr, 0, nullptr, 0), 0);
  ASSERT_EQ(SetLfstAt(2, 1, 0, nullptr, nullptr, nullptr, LFST_TWO_STATE, 1, 5, nullptr, 0), 0);
  ASSERT_EQ(SetPrellAt(3, 1, 0, 0, 2), 0);
  EXPECT_EQ(GetCellElementState(1, 1, 0, 264), 101u);
  EXPECT_EQ(GetCellElementState(1, 1, 0, 264 | 0x4000), 101u) << "with the mark bit";
  EXPECT_EQ(GetCellElementState(2, 1, 0, 177), 101u);
  EXPECT_EQ(GetCellElementState(3, 1, 0, 168), 2u);
  EXPECT_EQ(GetCellElementState(4, 1, 0, 264), 2u) << "a stop symbol without a record";
  EXPECT_EQ(GetCellElementState(3, 1, 0, 1), 0u) << "plain track";
  ShowOption[3] = 1;
  EXPECT_EQ(GetCellElementState(1, 1, 0, 264), 3u);
  ShowOption[3] = saved3;
  ShowOption[6] = saved6;
  FreeHstList();
  FreeLfstList();
  PrellDeleteAll();
}

TEST(ElementState, TpRoutePointAndDwxCellsShowTheirRecordsState) {
  FreeTpList();
  RpDeleteAll();
  DwxDeleteAll();
  int saved4 = ShowOption[4];
  ShowOption[4] = 0;
  const uint32_t times[TP_TIMES] = {};
  // A TP of two cells: each cell shows its own state; a TP symbol without a record shows 2.
  ASSERT_EQ(SetTpAt(1, 2, 0, u"Yard", 0, 0xFF, 4, 0, 0, times, 0), 0);
  ASSERT_EQ(SetTpAt(2, 2, 0, u"Yard", 0, 0xFF, 9, 0, 0, times, 0), 0);
  EXPECT_EQ(GetCellElementState(1, 2, 0, 152), 4u);
  EXPECT_EQ(GetCellElementState(2, 2, 0, 155 | 0x4000), 9u);
  EXPECT_EQ(GetCellElementState(3, 2, 0, 152), 2u);
  // A route point shows its state, or 100 + its low bit with the special display flag while the
  // route points' option is off.
  ASSERT_EQ(RpReplaceAt(1, 3, 0, 32, 1, 3), 0);
  EXPECT_EQ(GetCellElementState(1, 3, 0, 192), 3u);
  const uint32_t lengths[4] = {};
  ASSERT_EQ(RpSetLists(1, 3, 0, lengths, 0, 0, 0, 15, 30, RP_SPECIAL_STATE, nullptr), 0);
  EXPECT_EQ(GetCellElementState(1, 3, 0, 192), 101u);
  ShowOption[4] = 1;
  EXPECT_EQ(GetCellElementState(1, 3, 0, 192), 3u);
  // A Dwx shows its state, 0 without a record.
  ASSERT_EQ(DwxCreateNamed(1, 4, 0, u"Change", 1, 1), 0);
  EXPECT_EQ(GetCellElementState(1, 4, 0, 200), 1u);
  EXPECT_EQ(GetCellElementState(2, 4, 0, 203), 0u);
  ShowOption[4] = saved4;
  FreeTpList();
  RpDeleteAll();
  DwxDeleteAll();
}
