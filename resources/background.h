// Template 118 of the background picture: the file, its place and size on the grid, the colour
// mode and the shown flag.
#pragma once
#define IDD_BACKGROUND 118
