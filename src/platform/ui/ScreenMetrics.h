#pragma once
// The program lays itself out in pixels of a 96 dots-per-inch screen, as on
// the original platform: fonts, dialog units and the pages' pixel placements
// do not change on a scaled display. Call before the application object
// exists; it turns Qt's display scaling off for the process.
void FixScreenAt96Dpi();
