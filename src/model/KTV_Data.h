#pragma once
// The root of the channel objects that the pages edit: the effect record, one
// microphone input, six music inputs and ten outputs. It loads them from a
// parameter image, writes them back into the current image, clears their
// pending flags and, once per write cycle of the device I/O thread, picks the
// next changed item to send in a fixed priority order.
#include "model/Effect_Data.h"
#include "model/KTV_MicRoute.h"
#include "model/KTV_MusicRoute.h"
#include "model/KTV_OutRoute.h"

#include <memory>
#include <string>

class CKTV_Data {
public:
    // wParam of the WM_PRESET_MODIFIED that the scan posts: the name "Custom"
    // has been framed already, so the view asks for no second write.
    static constexpr int NAME_SENT = 1;

    CKTV_Data();
    // Takes its outputs out of g_outChannels (under g_ioLock, like the entry).
    ~CKTV_Data();
    CKTV_Data(const CKTV_Data&) = delete;
    CKTV_Data& operator=(const CKTV_Data&) = delete;

    // Records the outputs in g_outChannels under g_ioLock (a reply landing in
    // an output looks them up there), sets g_linkChanged when two
    // neighbouring outputs share a non-zero link group, and clears the output
    // link tables.
    void InitLinkTable();
    // Every record's SetAllPending (0) (an output's name flag stays; a filter
    // still ramping toward its frequency stays pending); then
    // g_sendMasterPending := masterRequest and g_sendInputPending := 0.
    void ClearPending(int masterRequest);
    // The response graph's plot rectangle for the ten outputs / six music inputs.
    void SetOutPlotRect(const Rect& rect);
    void SetMusicPlotRect(const Rect& rect);

    // Loads every record from the image; the effect record only when source
    // is 0 or 6 (-1 after a preset file was read). Nothing is marked pending.
    void LoadFromImage(const CImage& image, int source);
    // Writes the records back into the current image. The effect block is
    // written only when the effect record was loaded from the current image.
    // False when a name did not fit its field (the caller shows "Char len error!").
    bool StoreToImage();

    // The packet of the next pending item, or the status poll when nothing is
    // pending. Device I/O thread only, with g_ioLock held; the caller owns it.
    std::unique_ptr<CSendData> NextDirtyPacket();

    // Null for an index outside the range.
    CEffect_Data* GetEffectData() { return &m_effect; }
    CMIC_InData* GetMicInData(int i) { return m_micRoute.GetAt(i); }
    CMusic_InData* GetMusicInData(int i) { return m_musicRoute.GetAt(i); }
    CKTV_OutData* GetOutData(int i) { return m_outRoute.GetAt(i); }

private:
    std::unique_ptr<CSendData> TakeSystemRequest();
    std::unique_ptr<CSendData> MaintainPresetName();
    template <class Route>
    std::unique_ptr<CSendData> TakeFromRecords(Route& route, bool& busy);

    CEffect_Data m_effect;
    CKTV_MicRoute m_micRoute;
    CKTV_MusicRoute m_musicRoute;
    CKTV_OutRoute m_outRoute;
    std::string m_presetName; // the current preset's name as the scan last saw it
    bool m_effectFromCurrentImage = false;
};
