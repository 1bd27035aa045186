/*
 * Sets up the ten outputs from a table. Each gets a GDI colour reference, a palette colour chosen
 * by index, a name for the first six, an EQ with the entry's high-pass style, and its channel
 * index.
 */
#include "model/KTV_OutRoute.h"

#include "model/DataDefine.h"

namespace {

struct OutputSetup {
    const char* name; // null: the record's default name
    int r, g, b;      // GDI colour reference
    int highPassStyle;
};

constexpr OutputSetup kOutputs[OUT_COUNT] = {
    {"FL", 255, 0, 0, 10},       {"FR", 0, 192, 0, 10},   {"SL", 128, 128, 192, 9}, {"SR", 255, 64, 255, 10},
    {"Center", 0, 192, 192, 10}, {"ULF", 192, 168, 0, 9}, {nullptr, 125, 128, 0, 9}, {nullptr, 0, 0, 255, 9},
    {nullptr, 125, 128, 0, 9},   {nullptr, 0, 0, 255, 9},
};

} // namespace

CKTV_OutRoute::CKTV_OutRoute() : CRecordArray(OUT_COUNT)
{
    for (int i = 0; i < OUT_COUNT; ++i) {
        const OutputSetup& setup = kOutputs[i];
        CKTV_OutData& output = *GetAt(i);
        output.SetCurveColorRef(RgbRef(setup.r, setup.g, setup.b));
        output.SetCurveColor(OUTPUT_PALETTE[i]);
        // The last four entries have no name and keep the record's own; SetName marks the name
        // pending only when online.
        if (setup.name)
            output.SetName(setup.name);
        output.BuildEq(30, 32, setup.highPassStyle, 20, 20000);
        output.SetChannel(i);
    }
}
