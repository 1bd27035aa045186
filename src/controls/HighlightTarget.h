#pragma once
// A control that shows the focused look on behalf of its partner: a fader and
// the numeric edit linked with it highlight each other.
#include "platform/ui/WinDefs.h"

class CHighlightTarget {
public:
    virtual ~CHighlightTarget() = default;
    // Shows or clears the focused look without taking the focus.
    virtual void SetHighlight(BOOL on) = 0;
};
