#pragma once
// The application's half of the device protocol: the command queue and the
// assembler of the amplifier's replies. Every operation runs under g_ioLock
// (or while the I/O thread is not running).
#include "link/SendDataQueue.h"
#include "model/FrameBuilder.h"
#include "platform/core/MessageTarget.h"

#include <array>
#include <memory>

class CKTVCommand {
public:
    static constexpr int FRAME_BUFFER_SIZE = 400;

    // The window that receives every message this layer posts.
    void SetOwner(CMessageTarget* owner) { m_pOwner = owner; }
    CMessageTarget* GetOwner() const { return m_pOwner; }

    // Appends the packet; the queue owns it from now on. A null packet is ignored.
    void PushPacket(std::unique_ptr<CSendData> packet);
    // The packet in flight, or null when the queue is empty.
    CSendData* FrontPacket() const;
    int GetQueueCount() const;
    // Destroys the front packet; nothing when the queue is empty.
    void PopPacket();
    // Destroys every packet and drops a half-assembled reply.
    void ClearQueue();
    // The front packet is written again from its first byte.
    void RewindFrontPacket();
    void MarkFrontRefused();

    // Back to hunting for the next frame's sync bytes.
    void ResetParser();

private:
    CMessageTarget* m_pOwner = nullptr;
    CSendDataQueue m_queue;

    std::array<BYTE, FRAME_BUFFER_SIZE> m_frameBuf{};
    int m_nSyncCount = 0;
    int m_nAssembled = 0;
    int m_bSynchronised = 0;
};
