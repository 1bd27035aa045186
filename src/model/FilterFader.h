#pragma once
// The page fader that mirrors a filter element, as the model sees it. The
// window layer's bitmap fader implements it; the model never owns it.

class CFilterFader {
public:
    virtual ~CFilterFader() = default;
    // A crossover filter's frequency was set by the user.
    virtual void SetFrequency(int hz) = 0;
    // A band's gain was dragged on the graph: the new value for the fader.
    virtual void SetValue(int value) = 0;
};
