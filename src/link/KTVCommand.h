#pragma once
// The application's half of the device protocol: the command queue and the
// parser and dispatcher of the amplifier's replies. Every operation runs under
// g_ioLock (or while the I/O thread is not running); the parser runs on the
// thread that feeds it and tells the main view only by posted messages.
#include "link/FrameAssembler.h"
#include "link/SendDataQueue.h"
#include "model/FrameBuilder.h"
#include "platform/core/MessageTarget.h"

#include <atomic>
#include <functional>
#include <memory>
#include <span>

// 1 after the amplifier answered a read without payload; pauses the write
// cycle until the I/O is started again.
extern std::atomic<int> g_ioPaused;

class CKTVCommand {
public:
    // How long a reader waits for the next bytes of a reply before a frame
    // still incomplete is taken for a cut or false one (the TCP receive
    // time-out is as long).
    static constexpr int REPLY_WAIT_MS = 1000;

    // Moves the transfer progress bar to a counted packet's step. Called on
    // the I/O thread inside g_ioLock: it must only post to the bar.
    using ProgressHandler = std::function<void(int step)>;
    // The progress step of a firmware packet, by its kind. Called on the I/O
    // thread: it must only post.
    using FirmwareProgressHandler = std::function<void(int kind)>;

    // The window that receives every message this layer posts (the main view
    // when none is set).
    void SetOwner(CMessageTarget* owner) { m_pOwner = owner; }
    CMessageTarget* GetOwner() const { return m_pOwner; }
    // Posts to the owner (the main view when none is set); any thread.
    void Post(unsigned message, WPARAM wParam, LPARAM lParam) const;
    // Set before the I/O starts.
    void SetTransferProgress(ProgressHandler handler) { m_progress = std::move(handler); }
    void SetFirmwareProgress(FirmwareProgressHandler handler) { m_firmwareProgress = std::move(handler); }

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
    // As RewindFrontPacket, and its writes are counted from none again: to a
    // device opened anew.
    void RestartFrontPacket();
    void MarkFrontRefused();
    // The amplifier refused the front packet the last time it was written.
    bool IsFrontRefused() const;

    // Reply feeds. Each returns 1 when a reply ended the read, 0 when the
    // reader must read on. A HID report holds the report id in byte 0 and n
    // counts it; n = 0 (nothing read) returns 1. A frame that has been
    // incomplete for REPLY_WAIT_MS is dropped before the bytes are parsed,
    // and the hunt resumes over its bytes.
    int OnHidReport(const BYTE* report, int n);
    int OnNetBytes(const BYTE* bytes, int n);
    int OnReplyBytes(const BYTE* bytes, int n);
    // The reader has waited REPLY_WAIT_MS without a byte: a frame still
    // incomplete is dropped and the hunt resumes over its bytes, which may
    // hold the reply; so is a frame among them that they do not complete.
    // Returns as the feeds do.
    int OnReplyWaitOver();
    // Back to hunting for the next frame's sync bytes, with nothing kept: on
    // every new connection.
    void ResetParser();

private:
    // What a reply does to the request at the front: consumes it (the
    // notice, if any, follows) or leaves it in place.
    struct SOutcome {
        bool consumed = false;
        unsigned message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    // Feeds the bytes, and those of dropped frames, to the assembler and
    // dispatches every frame that passes its check.
    int Parse(const BYTE* bytes, std::size_t n);
    int Dispatch();
    // While the handshake is awaited only its answer counts; an empty one, as
    // an empty reply to any read, refuses the amplifier's firmware.
    void OnDataReply();
    void RefuseFirmware();
    SOutcome StoreData(std::span<const BYTE> payload) const;
    SOutcome StoreBlock(std::span<const BYTE> payload) const;
    SOutcome StoreSystemValue(std::span<const BYTE> payload) const;
    void Consume(const SOutcome& outcome);
    void OnPacketProgress();

    std::atomic<CMessageTarget*> m_pOwner{nullptr};
    ProgressHandler m_progress;
    FirmwareProgressHandler m_firmwareProgress;
    CSendDataQueue m_queue;
    CFrameAssembler m_assembler;
};
