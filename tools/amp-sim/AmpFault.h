#pragma once
// How a test tells the simulated amplifier to misbehave: a fault applies to
// the next requests that match it, `count` times (a negative count: always).
#include "model/DataDefine.h"

#include <vector>

enum class EAmpFault {
    Delay,        // answer after delayMs
    Drop,         // apply the request, send no answer
    Refuse,       // answer 0x52 and ignore the request
    CorruptCheck, // answer with a wrong check byte
    EmptyData,    // answer 0x53 without payload and ignore the request
    Close,        // no answer: close the TCP connection, or unplug the HID device
    Replug,       // no answer: the HID device goes away for delayMs and comes back
                  // (over TCP: the connection is closed)
    Garble,       // `bytes` (line noise, a false frame start) right before the answer
    Cut,          // the first half of the answer only
    CutAndClose,  // the first half of the answer, then close the TCP connection
                  // (or unplug the HID device)
    Trickle,      // the answer one byte (HID: one report) every delayMs
};

// Which requests a fault applies to; -1 matches any value.
struct SAmpMatch {
    int command = -1; // 0xA1 write, 0xA2 read
    int type = -1;
    int index = -1;
    int slot = -1;
};

struct SAmpFault {
    EAmpFault kind = EAmpFault::Drop;
    int delayMs = 0;
    SAmpMatch match{};
    int count = 1;
    std::vector<BYTE> bytes{}; // for Garble
};
