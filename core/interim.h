// The one list of interim stand-ins: hooks and services that answer a neutral value until the
// component that owns them is built. Whoever builds that component replaces the stand-in and
// removes its row here; whoever adds a stand-in adds its row.
//
// | stand-in (where)                                   | answers now                        | replaced by                          |
// |----------------------------------------------------|------------------------------------|--------------------------------------|
#pragma once
