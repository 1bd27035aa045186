// Arbitrary parameter images through the channel tree: the tweeter fix, the
// speaker-type rules, the load, the write-back and a scan of every item. No
// crash, no sanitizer report, every curve finite, and the scan ends.
#include "FuzzCheck.h"

#include "model/BlockLayouts.h"
#include "model/KTV_Data.h"
#include "model/SpeakerGroupTable.h"
#include "model/SpeakerTypes.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "platform/core/MessageTarget.h"
#include "app/WindowMessages.h"

#include <algorithm>
#include <cmath>

namespace {

// The main view's part: a renamed preset gets its name sent.
class CNameSender : public CMessageTarget {
public:
    void PostMessage(unsigned message, WPARAM, LPARAM) override
    {
        if (message == WM_PRESET_MODIFIED)
            g_sendNamePending = 1;
    }
};

CKTV_Data& Model()
{
    static CKTV_Data* model = [] {
        InitAllData();
        g_pViewWnd = new CNameSender();
        auto* m = new CKTV_Data();
        m->SetOutPlotRect({40, 10, 640, 250});
        m->SetMusicPlotRect({40, 10, 640, 250});
        return m;
    }();
    return *model;
}

void CheckCurves(const CChannelRecord& record)
{
    for (int i = 0; i < record.GetElementCount(); ++i) {
        const CFilter& filter = *record.GetBand(i);
        for (double v : filter.GetCurve())
            CHECK(std::isfinite(v));
    }
    for (const Point& p : record.GetEQ().GetCurvePoints())
        CHECK(p.y > -1000000 && p.y < 1000000);
}

void ApplySpeakerTypes()
{
    for (int i = 0; i < OUT_COUNT; ++i)
        g_outSpeakerType[i] = g_curImage[OUT_OFFSET + OUT_SIZE * i + OutBlock::kSpeakerType];
    std::copy_n(g_outSpeakerType, SPEAKER_TYPE_BYTES, g_savedSpeakerTypes.begin());
    SpeakerTypeReset();
    std::copy_n(g_savedSpeakerTypes.begin(), SPEAKER_TYPE_BYTES, g_outSpeakerType);
    ClearDuplicateSpeakerTypes();
    SpeakerTypeRecompute();
    g_speakerGroups.Rebuild();
    for (int i = 0; i < OUT_COUNT; ++i)
        SpeakerTypeRelease(g_outSpeakerType[i], i);
}

} // namespace

// The image is the input's first 4984 bytes (a shorter input is repeated to
// fill it); the byte after them chooses the load's source and the preset number.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    CKTV_Data& model = Model();
    const int options = size > IMAGE_SIZE ? data[IMAGE_SIZE] : data[0];
    const int sources[] = {-1, 0, PRESET_SLOT_COUNT, 3};
    IoLockGuard lock(g_ioLock);
    g_online = 0;
    for (int i = 0; i < IMAGE_SIZE; ++i)
        g_curImage[i] = data[i % size];
    ApplySpeakerTypes();
    FixTweeterHighPass();
    model.LoadFromImage(g_curImage, sources[options & 3]);
    model.StoreToImage();
    g_curPresetNo = options >> 4;
    model.InitLinkTable();

    for (int i = 0; i < OUT_COUNT; ++i) {
        CKTV_OutData& out = *model.GetOutData(i);
        out.UpdateResponseCurve();
        for (const PointF& p : out.GetCurvePoints())
            CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        CheckCurves(out);
        out.SetAllPending(1);
        out.SetEqMode(out.GetEqMode() ^ 1);
    }
    for (int i = 0; i < MUSIC_COUNT; ++i) {
        CheckCurves(*model.GetMusicInData(i));
        model.GetMusicInData(i)->SetAllPending(1);
    }
    CheckCurves(*model.GetMicInData(0));
    CheckCurves(*model.GetEffectData());

    // Every item once, the preset-name maintenance, then the status poll.
    g_online = 1;
    g_presetModified = 1;
    for (int n = 0;; ++n) {
        CHECK(n < 2000);
        auto packet = model.NextDirtyPacket();
        CHECK(packet != nullptr);
        const std::uint8_t* frame = packet->GetBuffer();
        if (frame[4] == 0xA2)
            break;
    }
    model.ClearPending(0);
    g_online = 0;
    return 0;
}
