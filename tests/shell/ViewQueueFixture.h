#pragma once
// A main view with a model, the placeholder page and a link that counts as
// open, but no transport and no I/O thread: what the view queues stays in its
// command queue, where a test reads it back packet by packet.
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/FrameBuilder.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "support/PlaceholderPage.h"
#include "shell/QRV410View.h"
#include "support/UiTestHelpers.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// One queued packet as the amplifier would read its header, with the marks
// of a counted transfer.
struct QueuedPacket {
    int command = 0;
    int slot = 0;
    int type = 0;
    int index = 0;
    int subCode = 0;
    std::vector<BYTE> payload;
    int counted = 0;
    int step = 0;
    int readEnd = 0;
    int writeEnd = 0;

    bool Is(int cmd, int t, int i, int s) const { return command == cmd && type == t && index == i && slot == s; }
};

inline bool IsSystemWrite(const QueuedPacket& p, int index, int slot = 0)
{
    return p.Is(CMD_WRITE, TYPE_SYSTEM, index, slot);
}

inline bool IsSystemRead(const QueuedPacket& p, int index, int slot = 0)
{
    return p.Is(CMD_READ, TYPE_SYSTEM, index, slot);
}

// A zero-padded name field (of an image, or of a name packet's payload) as text.
inline std::string NameText(const BYTE* field)
{
    return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), NAME_SIZE));
}

// The name field of image `slot` (0: the current image) := name, zero-padded.
inline void SetImageName(int slot, const std::string& name)
{
    IoLockGuard lock(g_ioLock);
    BYTE* field = ImageAt(slot) + NAME_OFFSET;
    std::memset(field, 0, NAME_SIZE);
    std::memcpy(field, name.data(), std::min<std::size_t>(name.size(), NAME_SIZE));
}

// The name of image `slot` (0: the current image) as text.
inline std::string ImageName(int slot)
{
    IoLockGuard lock(g_ioLock);
    return NameText(ImageAt(slot) + NAME_OFFSET);
}

// Empties the queue into a list, front first.
inline std::vector<QueuedPacket> DrainQueue(CKTVCommand& command)
{
    IoLockGuard lock(g_ioLock);
    std::vector<QueuedPacket> packets;
    while (const CSendData* p = command.FrontPacket()) {
        const BYTE* b = p->GetBuffer();
        const int length = b[FRAME_LENGTH] | b[FRAME_LENGTH + 1] << 8;
        packets.push_back({b[FRAME_COMMAND], b[FRAME_SLOT], b[FRAME_TYPE], b[FRAME_INDEX], b[FRAME_SUB_CODE],
                           std::vector<BYTE>(b + FRAME_HEADER_SIZE, b + FRAME_HEADER_SIZE + length), p->IsInTransfer(),
                           p->GetTransferStep(), p->IsReadTransferEnd(), p->IsWriteTransferEnd()});
        command.PopPacket();
    }
    return packets;
}

class ViewQueueTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        InitAllData();
        g_online = 0;
        g_linkType = LINK_USB;
        g_languageRussian = 0;
        m_model = std::make_unique<CKTV_Data>();
        m_model->InitLinkTable();
        m_view.m_pModel = m_model.get();
        auto page = std::make_unique<CPlaceholderPage>();
        m_page = page.get();
        m_view.m_pageOutput = std::move(page);
        m_view.m_bConnected = 1;
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            m_messages.push_back(request);
            return IDOK;
        });
    }

    void TearDown() override
    {
        DrainQueue(m_view.m_command);
        m_view.m_bConnected = 0;
        g_linkType = LINK_NONE;
        g_transferBusy = 0;
        g_online = 0;
        UiTest::TearDown();
    }

    std::vector<QueuedPacket> Queued() { return DrainQueue(m_view.m_command); }

    std::unique_ptr<CKTV_Data> m_model;
    CQRV410View m_view;
    CPlaceholderPage* m_page = nullptr;
    std::vector<MessageBoxRequest> m_messages;
};
