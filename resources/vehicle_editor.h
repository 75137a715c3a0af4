// Template 116 of the vehicle-graphics editor: the eight pictures with their scroll bars, the
// sizes, the name, the buttons, the preview phases and the two colours with their classes.
#pragma once
#define IDD_VEHICLE_EDITOR 116
