/*
 * Gives each of the six music inputs its name, curve colours, channel index and EQ from a table,
 * then sets the first input's gain to 450.
 */
#include "model/KTV_MusicRoute.h"

#include "model/DataDefine.h"

namespace {

struct MusicSetup {
    const char* name;
    int r, g, b;
};

// Indexed by channel: entry i names and colours music input i, and both colour forms are built
// from the same r, g, b.
constexpr MusicSetup kInputs[MUSIC_COUNT] = {
    {"Music 1", 0, 255, 255},   {"Music 2", 223, 18, 123}, {"Music 3", 2, 123, 192},
    {"Music 4", 255, 255, 0},   {"Music 5", 255, 102, 102}, {"Music 6", 153, 0, 153},
};

} // namespace

CKTV_MusicRoute::CKTV_MusicRoute() : CRecordArray(MUSIC_COUNT)
{
    for (int i = 0; i < MUSIC_COUNT; ++i) {
        const MusicSetup& setup = kInputs[i];
        CMusic_InData& input = *GetAt(i);
        input.SetCurveColorRef(RgbRef(setup.r, setup.g, setup.b));
        input.SetCurveColor(OpaqueArgb(setup.r, setup.g, setup.b));
        input.SetName(setup.name);
        input.SetChannel(i);
        input.BuildEq(30, 32, 20000);
    }
    // Only the first music input is given a gain here; the other five keep the value the record
    // starts with.
    GetAt(0)->SetGain(450);
}
