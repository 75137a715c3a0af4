// Template numbers of the switch dialogs: 24 the control type, 25 the number, 26 the exits of a
// multi-entry cell, 27 counted ratio, 28 random shares, 29 element states, 30 train attributes,
// 31 the train types of one category, 32 route lists, 39 going to a switch, 40 the switch list, 90 the manual
// switching question.
#pragma once
#define IDD_SWITCH_TYPE        24
#define IDD_SWITCH_NUMBER      25
#define IDD_SWITCH_EXITS       26
#define IDD_SWITCH_RATIO       27
#define IDD_SWITCH_RANDOM      28
#define IDD_SWITCH_STATES      29
#define IDD_SWITCH_ATTRIBUTES  30
#define IDD_SWITCH_TRAIN_TYPES 31
#define IDD_SWITCH_ROUTES      32
#define IDD_SWITCH_GO_TO       39
#define IDD_SWITCH_LIST        40
#define IDD_SWITCH_QUESTION    90
