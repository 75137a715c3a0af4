// A network with something in every store: the demonstration (grid, switches, stops, depot, text
// label, line and a train) and one element of every other kind away from its loop, an animated
// cell, an event entry and a loaded vehicle-graphic set. Needs the language texts (the depot's
// name), an edit window that shows (90..129, 90..119) and the program folder with the data files.
#pragma once
#include <gtest/gtest.h>
#include "app/tick.h"
#include "elements/demo_layout.h"
#include "elements/depots.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/lfst.h"
#include "elements/lines.h"
#include "elements/prell.h"
#include "elements/rp.h"
#include "elements/tp.h"
#include "graphics/graphics_test_util.h"
#include "graphics/vehicles.h"
#include "model/grid.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_services.h"
#include "views/animations.h"

inline void FillEveryStore() {
  ASSERT_NE(InitLineTable(), 0);
  ResetEventFilter();
  ASSERT_GT(DrawStartLayout(), 0);
  ASSERT_EQ(CreateStartTrain(), 0);
  RpRecord* rp = nullptr;
  ASSERT_EQ(CreateRpRecord(nullptr, 100, 100, 0, 1, 1, 0, &rp), 0);
  const uint32_t noTimes[6] = {0};
  ASSERT_EQ(SetTpAt(102, 100, 0, u"TP1", 0, 1, 0, 1, 1, noTimes, 0), 0);
  ASSERT_EQ(CreateDwxRecord(104, 100, 0, u"DW1", 1, 0), 0);
  ASSERT_EQ(SetSignalSystem(5, u"Block", 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 0), 0);
  SignalElement* element = nullptr;
  ASSERT_EQ(CreateSignalElement(106, 100, 0, 2, 400, &element), 0);
  ASSERT_EQ(SetLfstAt(108, 100, 0, nullptr, nullptr, nullptr, 0, 1, 0, nullptr, 0), 0);
  ASSERT_EQ(SetPrellAt(110, 100, 0, 0, 1), 0);
  ASSERT_EQ(CreateLogPoint(112, 100, 0, 1, u"L", 255), 0);
  ASSERT_EQ(SetInfoAt(114, 100, 0, 8), 0);
  ASSERT_EQ(SetInfoText(114, 100, 0, u"Note"), 0);
  const uint32_t animationSwitch = AnimationSwitch;
  AnimationSwitch = 1;  // animations start only while they are on and in view
  SetCell(116, 100, 0, 0xC900);
  ASSERT_EQ(StartAnimationAt(116, 100, 0, 0xC900), 0);
  AnimationSwitch = animationSwitch;
  ASSERT_EQ(AddEventDisplayEntry(6, 100, 50, 0, 0, 0, 0, 0), 0);
  UseProgramFolder(DataDir());
  ASSERT_EQ(LoadVehicleGraphicSet(645136, 0), 0);
}

// Empties what FillEveryStore filled (the stores a new network leaves to start-up included).
inline void EmptyEveryStore() {
  ResetTrains();
  ClearSwitches();
  FreeDepots();
  ClearLineTable();
  FreeHstList();
  FreeInfoList();
  FreeLogPoints();
  ClearEventDisplay();
  ClearAnimations();
  FreeVehicleGraphicLibrary();
  ClearGrid();
}
