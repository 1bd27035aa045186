/*
 * Sets up the single microphone input with its curve colours, name, channel 0 and EQ.
 */
#include "model/KTV_MicRoute.h"

CKTV_MicRoute::CKTV_MicRoute() : CRecordArray(1)
{
    CMIC_InData& mic = *GetAt(0);
    mic.SetCurveColorRef(RgbRef(255, 128, 51));
    mic.SetCurveColor(OpaqueArgb(255, 128, 51));
    mic.SetName("Mic 1");
    mic.SetChannel(0);
    mic.BuildEq(8, 10, 20000);
}
