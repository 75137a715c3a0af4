// What the viewer does in place of the full program's saving (built only with the viewer switch).
#pragma once

// Save and save as (258, 259) answer with information 233, the network password (265) with
// information 235; each says that the viewer saves nothing (text 8008) and changes nothing.
void RefuseSaveCommand(int id);
