#pragma once
// Frames the simulated amplifier sends: the device frame around a payload,
// built without the application's shared frame buffer (the simulator runs
// beside the application's I/O thread, which holds that buffer's lock while
// it waits for the reply).
#include "model/FrameBuilder.h"

#include <span>
#include <vector>

// The whole frame: sync and start bytes, the header fields (the command byte
// carries the reply code), the payload, the check byte and the end byte.
std::vector<BYTE> EncodeFrame(const FrameHeader& header, std::span<const BYTE> payload);
