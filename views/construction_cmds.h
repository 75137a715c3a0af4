// The construction settings that the option file and the construction dialogs set (option keys
// BauStrecke, BauFlaeche and StrUmb, kept and checked here) and the construction origin, which
// lives in the document state of the general section.
#pragma once
#include <cstdint>

struct ConstructionSettings {
  int32_t lineWidth;                       // 1..9
  int32_t lineKind;                        // 1..25
  int32_t continueFlag;                    // 0/1
  int32_t counts[5];                       // 0..64 each
  int32_t areaChoice;                      // 1..10
  int32_t blockNumber;                     // 1..5000
  int32_t blockWidth;                      // 15..30
  int32_t blockHeight;                     // 15..30
  int32_t areaX1, areaY1, areaX2, areaY2;  // x1, y1 >= 0; x2, y2 <= 32768; x1 < x2, y1 < y2
};
void GetConstructionSettings(ConstructionSettings* out);
// Stores each value in the order above up to the first out of range: then 1 (low byte), else 0.
int SetConstructionSettings(const ConstructionSettings* in);
void GetStrUmbSettings(int* from, int* to, int* mode);
int SetStrUmbSettings(int from, int to, int mode);
int GetConstructionOrigin(int* y);  // returns x (-1 when not set)
void SetConstructionOrigin(int x, int y);
