#pragma once
// The state of one firmware update shared by the USB and the TCP firmware
// cycles: the step builder, the progress step of every acknowledged packet,
// the end of an update, and the update dialog's status text and progress bar
// while a dialog is attached. The I/O thread reaches the dialog only through
// its display, which posts; once detached, nothing reaches it.
#include "link/FirmwareImage.h"
#include "link/FirmwareSteps.h"
#include "platform/core/MessageTarget.h"

#include <atomic>
#include <memory>
#include <mutex>

class CKTVCommand;

// The status texts of an update; the dialog shows them in the user's language.
enum class EFirmwareText {
    ConnectedUsb,   // "Connected Usb"
    ConnectedNet,   // "Connected NetWork"
    Erasing,        // "Erasing......"
    Begins,         // "Firmware update begins Do not interrupt"
    Programming,    // "Programming Do not interrupt"
    Success,        // "Update successfully"
    Failed,         // "The firmware update failed"
    FailedBang,     // "The firmware update failed!"
    NetFailed,      // the network poller's last failure
    Empty,
};

// What the update dialog shows. Called from any thread; an implementation
// only posts to its window.
class CFirmwareDisplay {
public:
    virtual ~CFirmwareDisplay() = default;
    virtual void ShowStatus(EFirmwareText text) = 0;
    virtual void SetProgress(int pos, int upper) = 0;
};

class CFirmwareTransfer {
public:
    explicit CFirmwareTransfer(CKTVCommand& command);
    ~CFirmwareTransfer();
    CFirmwareTransfer(const CFirmwareTransfer&) = delete;
    CFirmwareTransfer& operator=(const CFirmwareTransfer&) = delete;

    // User-interface thread, before the I/O starts: the transfer starts over
    // the loaded image (g_fwIoStop cleared, wake-up first).
    void Begin(const CFirmwareImage& image);
    int PacketTotal() const { return m_packetTotal.load(); }

    // Attaches the open dialog's display; null detaches it. After the call
    // returns the old display is no longer reached.
    void SetDisplay(std::shared_ptr<CFirmwareDisplay> display);
    // Status text, unless an abort is in progress.
    void ShowStatus(EFirmwareText text);
    // Progress bar range 0..PacketTotal() at position 0.
    void ResetProgress();

    // I/O thread, under g_ioLock: appends the next packets when the queue is empty.
    void QueueNextFirmwareStep();
    // The progress step of an acknowledged firmware packet of this kind.
    void OnPacketProgress(int kind);
    // A network update ends once HEXEnd has been sent (the amplifier does not
    // answer it there): success, and the HEXEnd packet leaves the queue.
    void FinishFirmwareUpdate();
    // WM_LINK_LOST to the view.
    void PostLinkLost() const;

    // The kind of the packet last written (g_lastCommandCode).
    int LastCommandCode() const { return m_lastCommandCode.load(); }
    void SetLastCommandCode(int kind) { m_lastCommandCode = kind; }

private:
    void SetProgress(int pos);
    void Succeeded();

    CKTVCommand& m_command;
    CFirmwareSteps m_steps;
    std::mutex m_displayMutex;
    std::shared_ptr<CFirmwareDisplay> m_display;
    std::atomic<int> m_packetTotal{0};
    std::atomic<int> m_progress{0};
    std::atomic<int> m_lastCommandCode{0};
    bool m_bProgrammingShown = false; // I/O thread only
};
