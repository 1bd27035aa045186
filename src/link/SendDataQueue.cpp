/*
 * A FIFO of owned packets. On an empty queue, Front gives null and PopFront does nothing.
 */
#include "link/SendDataQueue.h"

void CSendDataQueue::Push(std::unique_ptr<CSendData> packet)
{
    if (packet)
        m_packets.push_back(std::move(packet));
}

CSendData* CSendDataQueue::Front() const
{
    return m_packets.empty() ? nullptr : m_packets.front().get();
}

void CSendDataQueue::PopFront()
{
    if (!m_packets.empty())
        m_packets.pop_front();
}
