// The 46 animation tables: the placed symbol's code first, then the frames of its motion (frame
// codes 0xB000-0xB1C7 and symbol codes), each with its minimum and maximum ticks of 55 ms. The
// glyph generator (tools/glyphs) reads this file to draw each table's frames as steps of one
// motion, so keep one table per line in this form.
#include "views/animations.h"

// clang-format off
static const AnimationFrame kTable0[] = {{0xC716, 3, 3}, {0xB01C, 3, 3}, {0xB01E, 3, 3}, {0xC000, 0, 0}};
// A table with only the placed code: at each expiry StepAnimations sets the frame back to 0, and
// GetAnimatedCode gives back the cell's own code. The entry therefore only redraws its rows every
// 7 or 8 steps of 55 ms. With rowOffset -4 and height 1, that is the single row four above the
// cell.
static const AnimationFrame kTable1[] = {{0xCB00, 6, 7}, {0xC000, 0, 0}};
// Same single-frame form as table 1; its AnimationTables entry has rowOffset -2, so the row
// redrawn is two above the cell.
static const AnimationFrame kTable2[] = {{0xCB04, 6, 7}, {0xC000, 0, 0}};
// AnimationFromCode starts a scanned cell at a point weighted by minTicks, which sum to 203 here.
// A draw of 130 passes frame 0 (80, leaving 50) and frame 1 (45, leaving 5), then stops in frame 2
// with ticks 5 and duration 50. The placed code comes back as frame 2, so the motion rests in
// mid-cycle as well as at its start.
static const AnimationFrame kTable3[] = {{0xC900, 80, 120}, {0xB000, 45, 60}, {0xC900, 50, 90}, {0xB000, 5, 7}, {0xB002, 5, 5}, {0xB004, 5, 5}, {0xB006, 5, 5}, {0xB000, 8, 12}, {0xC000, 0, 0}};
// The frame code 0xBF00 makes StepAnimations call RedrawVehicleCell instead of RedrawRows. Min and
// max are both 6, so DrawDuration returns 6 without a random draw, the same duration ScanLevel and
// MoveVehicleAnimation give vehicle entries.
static const AnimationFrame kTable4[] = {{0xBF00, 6, 6}, {0xC000, 0, 0}};
// Each frame lasts 9 or 10 ticks, and StepAnimations adds one step per expiry, so a frame shows
// for 10 or 11 steps (550 to 605 ms). The frame codes are even because GetAnimatedCode XORs in the
// cell code's low bit; a cell with an odd code shows each frame's odd partner.
static const AnimationFrame kTable5[] = {{0xD10A, 9, 10}, {0xB020, 9, 10}, {0xB022, 9, 10}, {0xB024, 9, 10}, {0xB026, 9, 10}, {0xC000, 0, 0}};
// The shortest timing: 2 or 3 ticks per frame, so the eight codes of one cycle pass in 24 to 32
// steps.
static const AnimationFrame kTable6[] = {{0xCC00, 2, 3}, {0xB1AC, 2, 3}, {0xB1AE, 2, 3}, {0xB1B0, 2, 3}, {0xB1B2, 2, 3}, {0xB1B4, 2, 3}, {0xB1B6, 2, 3}, {0xB1B8, 2, 3}, {0xC000, 0, 0}};
// A long rest on the placed code, then a sweep out to 0xB01A and back, a second rest, and a second
// sweep that ends on 0xB010 before the terminator returns to frame 0. DrawDuration draws anew at
// each frame, so single frames within one sweep last anywhere from 10 to 44 ticks.
static const AnimationFrame kTable7[] = {{0xCB0A, 152, 200}, {0xB00C, 10, 44}, {0xB00E, 10, 44}, {0xB010, 10, 44}, {0xB012, 10, 44}, {0xB014, 10, 44}, {0xB016, 10, 44}, {0xB018, 10, 44}, {0xB01A, 10, 44}, {0xB018, 10, 44}, {0xB016, 10, 44}, {0xB014, 10, 44}, {0xB012, 10, 44}, {0xB010, 10, 44}, {0xB00E, 10, 44}, {0xCB0A, 105, 200}, {0xB00C, 10, 44}, {0xB00E, 10, 44}, {0xB010, 10, 44}, {0xB012, 10, 44}, {0xB014, 10, 44}, {0xB016, 10, 44}, {0xB018, 10, 44}, {0xB01A, 10, 44}, {0xB018, 10, 44}, {0xB016, 10, 44}, {0xB014, 10, 44}, {0xB012, 10, 44}, {0xB010, 10, 44}, {0xB00E, 10, 44}, {0xB00C, 10, 44}, {0xB00E, 10, 44}, {0xB010, 10, 44}, {0xC000, 0, 0}};
static const AnimationFrame kTable8[] = {{0xCB02, 6, 7}, {0xC000, 0, 0}};
static const AnimationFrame kTable9[] = {{0xCC0A, 6, 7}, {0xC000, 0, 0}};
// The placed code returns as the fourth frame. After the two frame codes, the cell shows its own
// symbol for 18 to 24 ticks before frame 0 adds 21 to 24 more.
static const AnimationFrame kTable10[] = {{0xCA00, 21, 24}, {0xB032, 12, 13}, {0xB034, 12, 13}, {0xCA00, 18, 24}, {0xC000, 0, 0}};
// Same pattern as table 10, on 0xCA02 with its own pair of frame codes.
static const AnimationFrame kTable11[] = {{0xCA02, 21, 24}, {0xB036, 12, 13}, {0xB038, 12, 13}, {0xCA02, 18, 24}, {0xC000, 0, 0}};
// The frame 0xCA05 differs from the placed 0xCA04 only in the low bit. Since GetAnimatedCode XORs
// in the cell's low bit, a cell holding 0xCA04 shows 0xCA05 there, and one holding 0xCA05 shows
// 0xCA04. AnimationFromCode matches either cell code to this table because it clears that bit
// before comparing.
static const AnimationFrame kTable12[] = {{0xCA04, 152, 200}, {0xB074, 10, 44}, {0xB076, 10, 44}, {0xB078, 10, 44}, {0xB07A, 10, 44}, {0xB07C, 10, 44}, {0xB07A, 10, 44}, {0xB078, 10, 44}, {0xB076, 10, 44}, {0xCA04, 105, 200}, {0xB074, 10, 44}, {0xB076, 10, 44}, {0xB078, 10, 44}, {0xB07A, 10, 44}, {0xB07C, 10, 44}, {0xB07A, 10, 44}, {0xB078, 10, 44}, {0xB076, 10, 44}, {0xCA05, 105, 200}, {0xB074, 10, 44}, {0xC000, 0, 0}};
static const AnimationFrame kTable13[] = {{0xCA06, 121, 160}, {0xB040, 5, 33}, {0xB042, 5, 33}, {0xB044, 5, 33}, {0xB046, 5, 33}, {0xB048, 5, 33}, {0xB04A, 5, 33}, {0xB04C, 5, 33}, {0xB04E, 5, 33}, {0xB050, 5, 33}, {0xB052, 5, 33}, {0xB050, 5, 33}, {0xB04E, 5, 33}, {0xB04C, 5, 33}, {0xB04A, 5, 33}, {0xB048, 5, 33}, {0xB046, 5, 33}, {0xB044, 5, 33}, {0xB042, 5, 33}, {0xCA06, 82, 160}, {0xB040, 5, 33}, {0xB042, 5, 33}, {0xB044, 5, 33}, {0xB046, 5, 33}, {0xB048, 5, 33}, {0xB04A, 5, 33}, {0xB04C, 5, 33}, {0xCA07, 82, 160}, {0xC000, 0, 0}};
static const AnimationFrame kTable14[] = {{0xC902, 98, 130}, {0xB054, 5, 27}, {0xB056, 5, 27}, {0xB058, 5, 27}, {0xB05A, 5, 27}, {0xB05C, 5, 27}, {0xB05E, 5, 27}, {0xB060, 5, 27}, {0xB062, 5, 27}, {0xB060, 5, 27}, {0xB05E, 5, 27}, {0xB05C, 5, 27}, {0xB05A, 5, 27}, {0xB058, 5, 27}, {0xB056, 5, 27}, {0xC902, 67, 130}, {0xB054, 5, 27}, {0xB056, 5, 27}, {0xB058, 5, 27}, {0xB05A, 5, 27}, {0xB05C, 5, 27}, {0xC903, 67, 130}, {0xC000, 0, 0}};
static const AnimationFrame kTable15[] = {{0xC904, 113, 150}, {0xB064, 5, 32}, {0xB066, 5, 32}, {0xB068, 5, 32}, {0xB06A, 5, 32}, {0xB06C, 5, 32}, {0xB06E, 5, 32}, {0xB070, 5, 32}, {0xB072, 5, 32}, {0xB070, 5, 32}, {0xB06E, 5, 32}, {0xB06C, 5, 32}, {0xB06A, 5, 32}, {0xB068, 5, 32}, {0xB066, 5, 32}, {0xC905, 77, 150}, {0xB064, 5, 32}, {0xB066, 5, 32}, {0xB068, 5, 32}, {0xB06A, 5, 32}, {0xB06C, 5, 32}, {0xB06E, 5, 32}, {0xC000, 0, 0}};
static const AnimationFrame kTable16[] = {{0xCC0C, 7, 9}, {0xC000, 0, 0}};
static const AnimationFrame kTable17[] = {{0xCC0E, 2, 3}, {0xB1BA, 2, 3}, {0xB1BC, 2, 3}, {0xB1BE, 2, 3}, {0xB1C0, 2, 3}, {0xB1C2, 2, 3}, {0xB1C4, 2, 3}, {0xB1C6, 2, 3}, {0xC000, 0, 0}};
// The table stops partway through its second sweep at 0xB088. The terminator then sends the frame
// back to the placed code for the next rest of 151 to 200 ticks.
static const AnimationFrame kTable18[] = {{0xCB16, 151, 200}, {0xB084, 6, 42}, {0xB086, 6, 42}, {0xB088, 6, 42}, {0xB08A, 6, 42}, {0xB08C, 6, 42}, {0xB08A, 6, 42}, {0xB088, 6, 42}, {0xB086, 6, 42}, {0xB084, 6, 42}, {0xB086, 6, 42}, {0xB088, 6, 42}, {0xC000, 0, 0}};
// No long rest: every frame, the placed code included, lasts 6 or 7 ticks, so the placed symbol
// appears briefly twice per cycle between the sweeps.
static const AnimationFrame kTable19[] = {{0xCB1A, 6, 7}, {0xB178, 6, 7}, {0xB17A, 6, 7}, {0xB17C, 6, 7}, {0xB17E, 6, 7}, {0xB180, 6, 7}, {0xB182, 6, 7}, {0xB184, 6, 7}, {0xB186, 6, 7}, {0xB188, 6, 7}, {0xB186, 6, 7}, {0xB184, 6, 7}, {0xB182, 6, 7}, {0xB180, 6, 7}, {0xB17E, 6, 7}, {0xB17C, 6, 7}, {0xB17A, 6, 7}, {0xCB1A, 6, 7}, {0xB178, 6, 7}, {0xB17A, 6, 7}, {0xB17C, 6, 7}, {0xB17E, 6, 7}, {0xB180, 6, 7}, {0xB182, 6, 7}, {0xB184, 6, 7}, {0xB186, 6, 7}, {0xB188, 6, 7}, {0xB178, 6, 7}, {0xB17A, 6, 7}, {0xB17C, 6, 7}, {0xB17E, 6, 7}, {0xB180, 6, 7}, {0xC000, 0, 0}};
static const AnimationFrame kTable20[] = {{0xC71C, 3, 3}, {0xB0A0, 3, 3}, {0xB0A2, 3, 3}, {0xC000, 0, 0}};
static const AnimationFrame kTable21[] = {{0xC720, 3, 3}, {0xB0A4, 3, 3}, {0xB0A6, 3, 3}, {0xC000, 0, 0}};
static const AnimationFrame kTable22[] = {{0xC724, 3, 3}, {0xB0A8, 3, 3}, {0xB0AA, 3, 3}, {0xC000, 0, 0}};
// Three sweeps over the thirteen codes 0xB0D4 to 0xB0EC. The first two go out and back after rests
// on 0xC906; the third follows a rest on its odd partner 0xC907, runs forward only and ends back
// on 0xB0D4.
static const AnimationFrame kTable23[] = {{0xC906, 76, 100}, {0xB0D4, 4, 22}, {0xB0D6, 4, 22}, {0xB0D8, 4, 22}, {0xB0DA, 4, 22}, {0xB0DC, 4, 22}, {0xB0DE, 4, 22}, {0xB0E0, 4, 22}, {0xB0E2, 4, 22}, {0xB0E4, 4, 22}, {0xB0E6, 4, 22}, {0xB0E8, 4, 22}, {0xB0EA, 4, 22}, {0xB0EC, 4, 22}, {0xB0EA, 4, 22}, {0xB0E8, 4, 22}, {0xB0E6, 4, 22}, {0xB0E4, 4, 22}, {0xB0E2, 4, 22}, {0xB0E0, 4, 22}, {0xB0DE, 4, 22}, {0xB0DC, 4, 22}, {0xB0DA, 4, 22}, {0xB0D8, 4, 22}, {0xB0D6, 4, 22}, {0xC906, 52, 100}, {0xB0D4, 4, 22}, {0xB0D6, 4, 22}, {0xB0D8, 4, 22}, {0xB0DA, 4, 22}, {0xB0DC, 4, 22}, {0xB0DE, 4, 22}, {0xB0E0, 4, 22}, {0xB0E2, 4, 22}, {0xB0E4, 4, 22}, {0xB0E6, 4, 22}, {0xB0E8, 4, 22}, {0xB0EA, 4, 22}, {0xB0EC, 4, 22}, {0xB0EA, 4, 22}, {0xB0E8, 4, 22}, {0xB0E6, 4, 22}, {0xB0E4, 4, 22}, {0xB0E2, 4, 22}, {0xB0E0, 4, 22}, {0xB0DE, 4, 22}, {0xB0DC, 4, 22}, {0xB0DA, 4, 22}, {0xB0D8, 4, 22}, {0xB0D6, 4, 22}, {0xC907, 52, 100}, {0xB0D4, 4, 22}, {0xB0D6, 4, 22}, {0xB0D8, 4, 22}, {0xB0DA, 4, 22}, {0xB0DC, 4, 22}, {0xB0DE, 4, 22}, {0xB0E0, 4, 22}, {0xB0E2, 4, 22}, {0xB0E4, 4, 22}, {0xB0E6, 4, 22}, {0xB0E8, 4, 22}, {0xB0EA, 4, 22}, {0xB0EC, 4, 22}, {0xB0D4, 4, 22}, {0xC000, 0, 0}};
static const AnimationFrame kTable24[] = {{0xCA08, 178, 230}, {0xB0BA, 25, 62}, {0xB0BC, 25, 62}, {0xB0BE, 25, 62}, {0xB0C0, 25, 62}, {0xB0C2, 25, 62}, {0xB0C0, 25, 62}, {0xB0BE, 25, 62}, {0xB0BC, 25, 62}, {0xCA08, 127, 230}, {0xB0BA, 25, 62}, {0xB0BC, 25, 62}, {0xB0BE, 25, 62}, {0xB0C0, 25, 62}, {0xB0C2, 25, 62}, {0xB0C0, 25, 62}, {0xB0BE, 25, 62}, {0xB0BC, 25, 62}, {0xCA09, 127, 230}, {0xB0BA, 25, 62}, {0xC000, 0, 0}};
static const AnimationFrame kTable25[] = {{0xCC14, 8, 9}, {0xB0C4, 7, 8}, {0xB0C6, 7, 8}, {0xC000, 0, 0}};
static const AnimationFrame kTable26[] = {{0xCC16, 8, 9}, {0xB0C8, 7, 8}, {0xB0CA, 7, 8}, {0xB0CC, 7, 8}, {0xC000, 0, 0}};
static const AnimationFrame kTable27[] = {{0xCC18, 8, 9}, {0xB0CE, 7, 8}, {0xB0D0, 7, 8}, {0xB0D2, 7, 8}, {0xC000, 0, 0}};
// The placed code is followed by 39 frame codes running one way from 0xB0EE to 0xB13A, so
// AnimationFrameCount returns 40. Table 29 goes on from 0xB13C. The entry {-3, 4} redraws four
// rows, from three above the cell down to the cell.
static const AnimationFrame kTable28[] = {{0xCC1A, 191, 250}, {0xB0EE, 17, 60}, {0xB0F0, 17, 60}, {0xB0F2, 17, 60}, {0xB0F4, 17, 60}, {0xB0F6, 17, 60}, {0xB0F8, 17, 60}, {0xB0FA, 17, 60}, {0xB0FC, 17, 60}, {0xB0FE, 17, 60}, {0xB100, 17, 60}, {0xB102, 17, 60}, {0xB104, 17, 60}, {0xB106, 17, 60}, {0xB108, 17, 60}, {0xB10A, 17, 60}, {0xB10C, 17, 60}, {0xB10E, 17, 60}, {0xB110, 17, 60}, {0xB112, 17, 60}, {0xB114, 17, 60}, {0xB116, 17, 60}, {0xB118, 17, 60}, {0xB11A, 17, 60}, {0xB11C, 17, 60}, {0xB11E, 17, 60}, {0xB120, 17, 60}, {0xB122, 17, 60}, {0xB124, 17, 60}, {0xB126, 17, 60}, {0xB128, 17, 60}, {0xB12A, 17, 60}, {0xB12C, 17, 60}, {0xB12E, 17, 60}, {0xB130, 17, 60}, {0xB132, 17, 60}, {0xB134, 17, 60}, {0xB136, 17, 60}, {0xB138, 17, 60}, {0xB13A, 17, 60}, {0xC000, 0, 0}};
static const AnimationFrame kTable29[] = {{0xCC1C, 191, 250}, {0xB13C, 17, 60}, {0xB13E, 17, 60}, {0xB140, 17, 60}, {0xB142, 17, 60}, {0xB144, 17, 60}, {0xB146, 17, 60}, {0xB148, 17, 60}, {0xB14A, 17, 60}, {0xB14C, 17, 60}, {0xB14E, 17, 60}, {0xB150, 17, 60}, {0xB152, 17, 60}, {0xB154, 17, 60}, {0xB156, 17, 60}, {0xB158, 17, 60}, {0xB15A, 17, 60}, {0xB15C, 17, 60}, {0xB15E, 17, 60}, {0xB160, 17, 60}, {0xB162, 17, 60}, {0xB164, 17, 60}, {0xC000, 0, 0}};
static const AnimationFrame kTable30[] = {{0xCC22, 190, 250}, {0xB18A, 13, 56}, {0xB18C, 13, 56}, {0xB18E, 13, 56}, {0xB190, 13, 56}, {0xB192, 13, 56}, {0xB194, 13, 56}, {0xB196, 13, 56}, {0xB198, 13, 56}, {0xB19A, 13, 56}, {0xB19C, 13, 56}, {0xB19E, 13, 56}, {0xB19C, 13, 56}, {0xB19A, 13, 56}, {0xB198, 13, 56}, {0xB196, 13, 56}, {0xB194, 13, 56}, {0xB192, 13, 56}, {0xB190, 13, 56}, {0xB18E, 13, 56}, {0xB18C, 13, 56}, {0xCC22, 131, 250}, {0xB18A, 13, 56}, {0xB18C, 13, 56}, {0xC000, 0, 0}};
static const AnimationFrame kTable31[] = {{0xCB4A, 6, 7}, {0xC000, 0, 0}};
static const AnimationFrame kTable32[] = {{0xCB4C, 6, 7}, {0xC000, 0, 0}};
static const AnimationFrame kTable33[] = {{0xCC26, 6, 8}, {0xC000, 0, 0}};
static const AnimationFrame kTable34[] = {{0xCC28, 6, 8}, {0xC000, 0, 0}};
static const AnimationFrame kTable35[] = {{0xCC3E, 6, 7}, {0xC000, 0, 0}};
static const AnimationFrame kTable36[] = {{0xCB62, 6, 7}, {0xC000, 0, 0}};
static const AnimationFrame kTable37[] = {{0xCB6A, 6, 7}, {0xC000, 0, 0}};
static const AnimationFrame kTable38[] = {{0xD154, 8, 9}, {0xB03A, 8, 9}, {0xB03C, 8, 9}, {0xB03E, 8, 9}, {0xC000, 0, 0}};
static const AnimationFrame kTable39[] = {{0xD156, 9, 10}, {0xB1A4, 9, 10}, {0xB1A6, 9, 10}, {0xB1A8, 9, 10}, {0xB1AA, 9, 10}, {0xC000, 0, 0}};
static const AnimationFrame kTable40[] = {{0xCB08, 6, 7}, {0xC000, 0, 0}};
static const AnimationFrame kTable41[] = {{0xD5B8, 28, 30}, {0xB028, 25, 26}, {0xB02A, 25, 26}, {0xB02C, 25, 26}, {0xC000, 0, 0}};
static const AnimationFrame kTable42[] = {{0xD5B6, 26, 30}, {0xB07E, 15, 16}, {0xB080, 15, 16}, {0xB082, 15, 16}, {0xC000, 0, 0}};
// After one sweep and a second rest, the back-and-forth 0xB090, 0xB092, 0xB094, 0xB092 runs five
// times and ends on 0xB092.
static const AnimationFrame kTable43[] = {{0xD61C, 92, 120}, {0xB090, 8, 29}, {0xB092, 8, 29}, {0xB094, 8, 29}, {0xB092, 8, 29}, {0xD61C, 64, 120}, {0xB090, 8, 29}, {0xB092, 8, 29}, {0xB094, 8, 29}, {0xB092, 8, 29}, {0xB090, 8, 29}, {0xB092, 8, 29}, {0xB094, 8, 29}, {0xB092, 8, 29}, {0xB090, 8, 29}, {0xB092, 8, 29}, {0xB094, 8, 29}, {0xB092, 8, 29}, {0xB090, 8, 29}, {0xB092, 8, 29}, {0xB094, 8, 29}, {0xB092, 8, 29}, {0xB090, 8, 29}, {0xB092, 8, 29}, {0xB094, 8, 29}, {0xB092, 8, 29}, {0xB090, 8, 29}, {0xB092, 8, 29}, {0xC000, 0, 0}};
// Only two codes alternate, each for 20 to 25 ticks; the entry {-1, 2} redraws the cell's row and
// the one above it.
static const AnimationFrame kTable44[] = {{0xD620, 20, 25}, {0xB096, 20, 25}, {0xC000, 0, 0}};
static const AnimationFrame kTable45[] = {{0xD62E, 41, 45}, {0xB098, 30, 31}, {0xC000, 0, 0}};

// Each entry is {rowOffset, height, frames} in table-number order. RedrawRows redraws height rows
// starting at y + rowOffset. EntryShown keeps the entry while a window shows the cell's column
// with the cell on top in rows y + rowOffset - 1 to y + rowOffset - 1 + height; for {-3, 4} that
// is y - 4 to y. The closing {0, 0, nullptr} is never read, because the lookups stop at
// ANIMATION_TABLE_COUNT.
const AnimationTable AnimationTables[ANIMATION_TABLE_COUNT + 1] = {
    {0, 1, kTable0},
    {-4, 1, kTable1},
    {-2, 1, kTable2},
    {-1, 2, kTable3},
    {0, 1, kTable4},
    {-1, 2, kTable5},
    {-1, 1, kTable6},
    {-1, 2, kTable7},
    {-3, 1, kTable8},
    {-5, 1, kTable9},
    {0, 1, kTable10},
    {0, 1, kTable11},
    {0, 1, kTable12},
    {0, 1, kTable13},
    {0, 1, kTable14},
    {0, 1, kTable15},
    {-1, 1, kTable16},
    {-2, 1, kTable17},
    {0, 1, kTable18},
    {-1, 2, kTable19},
    {0, 1, kTable20},
    {0, 1, kTable21},
    {0, 1, kTable22},
    {0, 1, kTable23},
    {0, 1, kTable24},
    {-1, 2, kTable25},
    {-1, 2, kTable26},
    {-1, 2, kTable27},
    {-3, 4, kTable28},
    {-3, 4, kTable29},
    {0, 1, kTable30},
    {-1, 1, kTable31},
    {-1, 1, kTable32},
    {0, 1, kTable33},
    {-1, 1, kTable34},
    {-5, 1, kTable35},
    {-4, 1, kTable36},
    {-2, 1, kTable37},
    {0, 1, kTable38},
    {-1, 2, kTable39},
    {-2, 1, kTable40},
    {-5, 1, kTable41},
    {-5, 1, kTable42},
    {0, 1, kTable43},
    {-1, 2, kTable44},
    {0, 1, kTable45},
    {0, 0, nullptr},
};
// clang-format on
