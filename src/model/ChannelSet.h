#pragma once
// The shared channel set: a selected index and one value per output. Loading
// a preset or an image starts it afresh.

struct CChannelSet {
    int m_index = -1;
    int m_values[10] = {};

    void Reset();
};

extern CChannelSet g_channelSet;
