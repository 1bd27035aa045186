#pragma once
// The off-screen context the progress bar paints through: CMemDC over the
// target's clip box, filled with the target's background colour first.
#include "controls/MemDC.h"

using CMyMemDC = CMemDC;
