/*
 * Each call to Next returns the stored wait and then doubles it up to the limit: 1000, 2000, 4000,
 * 4000.
 */
#include "link/ReconnectBackoff.h"

#include <algorithm>

CReconnectBackoff::CReconnectBackoff(int firstMs, int limitMs)
    : m_firstMs(firstMs), m_limitMs(limitMs), m_nextMs(firstMs)
{
}

int CReconnectBackoff::Next()
{
    const int wait = m_nextMs;
    m_nextMs = std::min(m_limitMs, m_nextMs * 2);
    return wait;
}
