/*
 * Ties the channel records (effect, microphone, music and output routes) to the global parameter
 * image and chooses the next packet to send. The constructor registers the output records in
 * g_outChannels under g_ioLock, and the destructor withdraws them. NextDirtyPacket sends at most
 * one packet per call, in this priority: pending system values, the "Custom" preset rename, music
 * records, output records. When none of these has anything, it sends a status poll.
 */
#include "model/KTV_Data.h"

#include "model/FrameBuilder.h"
#include "model/LinkTables.h"
#include "platform/core/IoLock.h"
#include "platform/core/MessageTarget.h"
#include "app/WindowMessages.h"

#include <algorithm>

namespace {

// Preset numbers 1..PRESET_SLOT_COUNT are recalled slots, and 0 is the custom preset.
bool IsRecalledPreset(int number) { return number >= 1 && number <= PRESET_SLOT_COUNT; }

// The current preset becomes "Custom": the name, zero-padded, into the current
// image's name field, no recalled preset, and the name recorded as sent. The
// view is told that the name is already on its way.
std::unique_ptr<CSendData> SendCustomName()
{
    StringToCharArray(g_curImage.data() + NAME_OFFSET, NAME_SIZE, g_customPresetName);
    g_curPresetNo = 0;
    g_lastSentPresetName = g_customPresetName;
    PostToView(WM_PRESET_MODIFIED, CKTV_Data::NAME_SENT);
    return BuildSystemWritePacket(SYS_PRESET_NAME, 0);
}

} // namespace

CKTV_Data::CKTV_Data() { InitLinkTable(); }

CKTV_Data::~CKTV_Data()
{
    IoLockGuard lock(g_ioLock); // a reply landing in an output holds it
    // Only entries that still point at this object's records are cleared, so another instance's
    // registration stays.
    for (int i = 0; i < OUT_COUNT; ++i)
        if (g_outChannels[i] == m_outRoute.GetAt(i))
            g_outChannels[i] = nullptr;
}

void CKTV_Data::InitLinkTable()
{
    int changed = 0;
    IoLockGuard lock(g_ioLock);
    for (int i = 0; i < OUT_COUNT; ++i) {
        g_outChannels[i] = m_outRoute.GetAt(i);
        // Example: groups 0,0,2,2 set the flag through channels 2 and 3. Groups 1,0,1 leave it 0
        // because only adjacent channels are compared.
        if (i + 1 < OUT_COUNT && g_outLinkGroup[i] != 0 && g_outLinkGroup[i] == g_outLinkGroup[i + 1])
            changed = 1;
    }
    g_linkChanged = changed;
    ResetLinkTables();
}

void CKTV_Data::ClearPending(int masterRequest)
{
    m_effect.SetAllPending(0);
    // The microphone route is used through element 0 only.
    m_micRoute.GetAt(0)->SetAllPending(0);
    for (int i = 0; i < m_musicRoute.GetSize(); ++i)
        m_musicRoute.GetAt(i)->SetAllPending(0);
    for (int i = 0; i < m_outRoute.GetSize(); ++i)
        m_outRoute.GetAt(i)->SetAllPending(0);
    // Master sending is set to the caller's value and input sending is cleared. A pending name is
    // left as it is.
    g_sendMasterPending = masterRequest;
    g_sendInputPending = 0;
}

void CKTV_Data::SetOutPlotRect(const Rect& rect)
{
    for (int i = 0; i < m_outRoute.GetSize(); ++i)
        m_outRoute.GetAt(i)->SetPlotRect(rect);
}

void CKTV_Data::SetMusicPlotRect(const Rect& rect)
{
    for (int i = 0; i < m_musicRoute.GetSize(); ++i)
        m_musicRoute.GetAt(i)->SetPlotRect(rect);
}

void CKTV_Data::LoadFromImage(const CImage& image, int source)
{
    const auto FindBlock = [&image](int type, int channel) {
        const BlockLayout& layout = *FindBlockLayout(type);
        return image.data() + layout.offset + layout.size * channel;
    };
    // The effect loads only from source 0 or the last slot. Otherwise it keeps its values, and
    // StoreToImage then skips it.
    if (source == 0 || source == PRESET_SLOT_COUNT) {
        m_effect.LoadFromImage(FindBlock(TYPE_EFFECT, 0));
        m_effectFromCurrentImage = &image == &g_curImage;
    } else {
        m_effectFromCurrentImage = false;
    }
    m_micRoute.GetAt(0)->LoadFromDevice(FindBlock(TYPE_MIC, 0));
    for (int i = 0; i < m_musicRoute.GetSize(); ++i)
        m_musicRoute.GetAt(i)->LoadFromDevice(FindBlock(TYPE_MUSIC, i));
    for (int i = 0; i < m_outRoute.GetSize(); ++i)
        m_outRoute.GetAt(i)->LoadFromDevice(FindBlock(TYPE_OUTPUT, i));
}

bool CKTV_Data::StoreToImage()
{
    // Each StoreToImage call sits to the left of &&, so every record stores even after an earlier
    // one returned false.
    bool namesStored = !m_effectFromCurrentImage || m_effect.StoreToImage();
    namesStored = m_micRoute.GetAt(0)->StoreToImage() && namesStored;
    for (int i = 0; i < m_musicRoute.GetSize(); ++i)
        namesStored = m_musicRoute.GetAt(i)->StoreToImage() && namesStored;
    for (int i = 0; i < m_outRoute.GetSize(); ++i)
        namesStored = m_outRoute.GetAt(i)->StoreToImage() && namesStored;
    return namesStored;
}

std::unique_ptr<CSendData> CKTV_Data::TakeSystemRequest()
{
    // exchange clears each flag as it is read, so one call sends only one of them: master first,
    // then input, then name.
    if (g_sendMasterPending.exchange(0))
        return BuildSystemWritePacket(SYS_ADVANCED, 0);
    if (g_sendInputPending.exchange(0))
        return BuildSystemWritePacket(SYS_SETTINGS, 0);
    if (g_sendNamePending.exchange(0)) {
        g_curPresetNo = 0;
        return BuildSystemWritePacket(SYS_PRESET_NAME, 0);
    }
    return nullptr;
}

// Once a parameter was sent after a load, the current preset becomes "Custom",
// once: unless it is named so, recalled from no slot, and sent as such.
std::unique_ptr<CSendData> CKTV_Data::MaintainPresetName()
{
    m_presetName = CharArrayToString(g_curImage.data() + NAME_OFFSET, NAME_SIZE);
    // Example: if the image name is already the custom name, the preset number is 0, and that name
    // was the last sent, nothing is sent.
    const bool settled = m_presetName == g_customPresetName && !IsRecalledPreset(g_curPresetNo) &&
                         g_lastSentPresetName == g_customPresetName;
    return settled ? nullptr : SendCustomName();
}

template <class Route>
std::unique_ptr<CSendData> CKTV_Data::TakeFromRecords(Route& route, bool& busy)
{
    for (int i = 0; i < route.GetSize(); ++i) {
        auto packet = route.GetAt(i)->TakePendingPacket(busy);
        if (packet) {
            // Any record packet marks the preset modified, so the next cycles keep it named
            // "Custom".
            g_presetModified = 1;
            return packet;
        }
        if (busy)
            return nullptr;
    }
    return nullptr;
}

std::unique_ptr<CSendData> CKTV_Data::NextDirtyPacket()
{
    if (auto packet = TakeSystemRequest())
        return packet;
    if (g_presetModified)
        if (auto packet = MaintainPresetName())
            return packet;
    // A record being edited right now keeps its place: nothing after it in
    // the order goes first, and the next cycle visits it again.
    bool busy = false;
    if (auto packet = TakeFromRecords(m_musicRoute, busy))
        return packet;
    if (!busy)
        if (auto packet = TakeFromRecords(m_outRoute, busy))
            return packet;
    // The status poll is sent whenever nothing above produced a packet, including when a busy
    // record stopped the scan.
    return BuildItemWritePacket(ITEM_STATUS_POLL, 0, 0);
}
