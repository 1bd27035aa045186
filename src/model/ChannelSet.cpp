/*
 * Defines the global channel set; Reset sets its index to -1 and zeroes every value.
 */
#include "model/ChannelSet.h"

#include <algorithm>
#include <iterator>

CChannelSet g_channelSet;

void CChannelSet::Reset()
{
    m_index = -1;
    std::fill(std::begin(m_values), std::end(m_values), 0);
}
