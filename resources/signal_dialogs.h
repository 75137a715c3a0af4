// Template numbers of the signal element dialogs: 66 contact, 67 main signal, 68 level-crossing
// signal, 69 distant signal, 70 combined signal.
#pragma once
#define IDD_SIGNAL_CONTACT  66
#define IDD_SIGNAL_MAIN     67
#define IDD_SIGNAL_CROSSING 68
#define IDD_SIGNAL_DISTANT  69
#define IDD_SIGNAL_COMBINED 70
// The installation dialog (71; 72 with its weekly time windows), the list of installations (73),
// finding one by name (74) and the elements of an installation (75).
#define IDD_SIGNAL_SYSTEM       71
#define IDD_SIGNAL_SYSTEM_TIMES 72
#define IDD_SIGNAL_SYSTEM_LIST  73
#define IDD_SIGNAL_FIND         74
#define IDD_SIGNAL_ELEMENT_LIST 75
