// The display state of an element's cell comes from its kind's store: stops (their two-state
// form), slow sections and buffer stops; a cell without a record of its kind shows that kind's
// neutral state.
#include <gtest/gtest.h>
#include "elements/element_services.h"
#include "elements/hst.h"
#include "elements/lfst.h"
#include "elements/prell.h"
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
