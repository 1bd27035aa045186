#pragma once
// The values each field of a parameter image may hold, so that an image from
// outside (a preset file) is refused whole before a value out of its range can
// reach the records or the amplifier.
//
// Checked, in every block: the EQ items that its record loads (frequency
// 0..20000 Hz, gain code 400..800, bandwidth index 0..295, slope code 0..7,
// kind 0..4) and the crossover items (frequency, type 0..2, slope code); in an
// output block also on and polarity (0..1), level 0..600, delay 0..960, speaker
// type 0..24, the fourteen mix levels 0..100 and the link group 0..10. A gain
// code of 0 passes too: it is what the storage holds where no band was ever
// written. A frequency below 20 Hz passes (the tweeter fix raises it).
// Names, reserved bytes, the effect block's unused item slots and the values
// only the amplifier interprets (limiter, EQ mode, pair flag, the input and
// effect settings) are not checked.
#include "model/DataDefine.h"

#include <span>

bool IsImageInRange(std::span<const BYTE, IMAGE_SIZE> image);
