// The one list of interim stand-ins: hooks and services that answer a neutral value until the
// component that owns them is built. Whoever builds that component replaces the stand-in and
// removes its row here; whoever adds a stand-in adds its row.
//
// | stand-in (where)                                   | answers now                        | replaced by                          |
// |----------------------------------------------------|------------------------------------|--------------------------------------|
// | trains/train_services.cpp                          | no train dialogs                   | the train dialogs                    |
// | graphics/userfiles.cpp GetSymbolFileName           | no page has a file of its own      | the user graphic-file lists          |
// | app/netcmd.cpp FileCommands: loadUserSymbolFiles   | no user symbol files (0)           | the user graphic-file lists          |
// | graphics/vehicle_file.cpp VehicleFileNameSource    | the network's stored list entry    | the user graphic-file lists          |
// |   (user vehicle-graphic and numbered file names)   | (tests fill it; no list dialog)    |                                      |
#pragma once
