#pragma once
// The ordered packets waiting for the amplifier; the front is the one in flight.
// The queue owns its packets. Callers hold g_ioLock.
#include "model/SendData.h"

#include <deque>
#include <memory>

class CSendDataQueue {
public:
    // A null packet is ignored.
    void Push(std::unique_ptr<CSendData> packet);
    // Null when empty.
    CSendData* Front() const;
    int Count() const { return static_cast<int>(m_packets.size()); }
    // Destroys the front packet; nothing when empty.
    void PopFront();
    void Clear() { m_packets.clear(); }

private:
    std::deque<std::unique_ptr<CSendData>> m_packets;
};
