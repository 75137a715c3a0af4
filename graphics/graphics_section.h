// The network file's graphics section "ZG": the vehicle-graphic sets the network uses and the
// settings of its background picture.
#pragma once
#include <cstdint>

#include "graphics/background.h"

constexpr uint32_t GRAPHICS_MAX_SETS = 65536;  // more listed sets is a format error

// Set ids listed by the last section read, until the vehicle-graphic library takes them
// (LoadListedVehicleGraphics, a step after loading).
extern uint32_t* PendingSetIds;
extern uint32_t PendingSetCount;

// The network's graphic data: the background picture and its settings, the vehicle-graphic sets.
void FreeGraphicData();
int ReadGraphicsSection(int version);  // 0, 3 format, 4 out of memory, or a stream error
int WriteGraphicsSection();            // 0 or the first stream error
// Loads the pending sets (files from version 14369) and frees the list: 0; 3 out of memory;
// else 1 when a program set failed, 2 when a user set failed.
int LoadListedVehicleGraphics(int version);

// Puts the section's reader, writer and clear function into the network file's tables.
void RegisterGraphicsSection();
