/*
 * One equaliser element, either a gain node or a crossover filter, holding the user's frequency,
 * gain, bandwidth, slope, kind and off flags. A separate sent frequency follows the user frequency
 * in octave steps. Setters change the state, redraw the geometry and the response curve over
 * g_freqGrid, and mark the element pending. The sending side calls TakePendingItem to advance the
 * sent frequency one step and pack an 8-byte item, while SetFromItem loads one without marking it.
 * GetPoints converts the curve to plot y only when it has changed.
 */
#include "model/Filter.h"

#include "model/FilterFader.h"
#include "app/AppState.h"

#include <algorithm>
#include <cmath>

namespace {

// A bound far beyond any 16-bit value, so the conversion to int cannot overflow.
constexpr double kIndexLimit = 1e9;

// floor(v) as an int; |v| beyond any 16-bit field is clamped first.
int FloorToInt(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::floor(std::clamp(v, -kIndexLimit, kIndexLimit)));
}

int16_t ReadInt16(const EqItem& item, int at)
{
    // Little-endian and signed, so bytes 0x38, 0xFF read as -200.
    return static_cast<int16_t>(item[at] | (item[at + 1] << 8));
}

void WriteInt16(EqItem& item, int at, int value)
{
    // Low byte first. Only the low 16 bits of value are kept.
    item[at] = static_cast<uint8_t>(value & 0xFF);
    item[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

} // namespace

int CFilter::GetGainIndex() const
{
    if (IsBandOff())
        return kGainIndexZero;
    // Truncation of (gain + 20) x 10 + 0.5 on the gain range; floor keeps
    // raw values below -20 dB from an item exact as well.
    return FloorToInt((m_gain + 20) * 100 / 10 + 0.5);
}

int CFilter::GetBandwidthIndex() const
{
    // Adds 0.05 and truncates; floor keeps negative raw indexes exact.
    return FloorToInt((m_bandwidth - 0.05) / 0.01 + 0.05);
}

void CFilter::MarkPending()
{
    // Pending is set only while online, so offline edits queue nothing.
    m_pending = g_online.load();
}

void CFilter::AssignGainIndex(int i)
{
    m_gain = i * 0.1 - 20;
    // The zero index means off: gain is forced to 0 and the band is turned off, with the temporary
    // off flag kept. Any other index turns both off flags off.
    if (i != kGainIndexZero) {
        m_bandOff = 0;
        m_tempOff = 0;
    } else {
        m_gain = 0.0;
        m_bandOff = 1;
    }
}

void CFilter::ApplyFreq(int f, int user)
{
    m_freq = f;
    // A frequency that is not from the user moves the sent frequency with it, so no ramp follows.
    if (!user) {
        m_sentFreq = f;
        return;
    }
    const bool online = g_online.load() != 0;
    if (m_hasGain) {
        if (!online)
            m_sentFreq = f;
        if (m_sentFreq == 0)
            m_sentFreq = 20;
        // The integer quotient makes this a test for a ratio under 2. For example, sent 1000 and a
        // new 1900 jump at once, but 2500 leaves sent at 1000 for StepSentFrequency to ramp
        // through 2000.
        if (m_freq >= m_sentFreq) {
            if (m_freq / m_sentFreq < 2)
                m_sentFreq = m_freq;
        } else if (static_cast<double>(m_freq) / m_sentFreq >= 0.5) {
            m_sentFreq = m_freq;
        }
    } else {
        if (m_pSlider)
            m_pSlider->SetFrequency(f);
        if (m_sentFreq == 0)
            m_sentFreq = 20;
        // Crossovers jump only upward within an octave. Downward moves ramp unless offline, where
        // sent always follows.
        if (m_freq >= m_sentFreq && m_freq / m_sentFreq < 2)
            m_sentFreq = m_freq;
        if (!online)
            m_sentFreq = m_freq;
    }
    MarkPending();
}

void CFilter::UpdateGeometry()
{
    if (m_hasGain)
        UpdateNodeGeometry();
    else
        UpdateCrossoverGeometry();
}

void CFilter::Refresh()
{
    UpdateGeometry();
    UpdateCurve();
}

void CFilter::SetFreq(int f, int user)
{
    ApplyFreq(f, user);
    Refresh();
}

void CFilter::SetGainIndex(int i)
{
    AssignGainIndex(i);
    if (m_hasGain)
        UpdateNodeGeometry();
    UpdateCurve();
    MarkPending();
}

void CFilter::SetBandwidthIndex(int i)
{
    m_bandwidth = i * 0.01 + 0.05;
    if (m_hasGain)
        UpdateBandwidthHandles();
    UpdateCurve();
    MarkPending();
}

void CFilter::SetSlope(int code, int user)
{
    m_slope = code;
    UpdateCurve();
    if (user)
        MarkPending();
}

void CFilter::SetType(int type, int user)
{
    m_type = type;
    UpdateCurve();
    if (user)
        MarkPending();
}

void CFilter::SetKind(int kind)
{
    m_kind = kind;
    // A low-pass starts its ramp from 20000.
    if (kind == kKindLowPass)
        m_sentFreq = 20000;
    UpdateCurve();
    MarkPending();
}

void CFilter::SetBypass(int off)
{
    // A temporary off is always cleared first. A band whose gain is 0 never changes its off flag
    // here, and repeating the current flag does nothing.
    if (m_tempOff) {
        m_tempOff = 0;
        if (m_gain == 0.0)
            return;
    } else if (m_bandOff == off || m_gain == 0.0) {
        return;
    }
    m_bandOff = off;
    if (off == 0)
        m_tempOff = 0;
    Refresh();
    MarkPending();
}

void CFilter::SetTemporaryOff(int on)
{
    if (on) {
        // The previous temporary flag is saved, so switching off restores it rather than clearing
        // it. The redraw happens only when the band itself is on.
        m_savedTempOff = m_tempOff;
        m_tempOff = on;
    } else {
        m_tempOff = m_savedTempOff;
    }
    if (m_bandOff == 0)
        Refresh();
}

void CFilter::SetEqMode(int mode)
{
    m_eqMode = mode;
    UpdateGeometry();
}

// Resets to an off, flat band at f with bandwidth 0.57 (index 52). It is not marked pending.
void CFilter::ResetBand(int f)
{
    m_freq = f;
    m_sentFreq = f;
    m_bandwidth = 0.57;
    m_gain = 0.0;
    m_bandOff = 1;
    Refresh();
}

void CFilter::CopyFrom(const CFilter& other)
{
    m_kind = other.m_kind;
    m_freq = other.m_freq;
    // Sent is taken from the other element's user frequency, so a copy does not ramp. It is not
    // marked pending.
    m_sentFreq = other.m_freq;
    m_gain = other.m_gain;
    m_bandOff = other.m_bandOff;
    m_tempOff = other.m_tempOff;
    m_bandwidth = other.m_bandwidth;
    m_type = other.m_type;
    m_slope = other.m_slope;
    Refresh();
}

void CFilter::StepSentFrequency(int flag)
{
    const int target = m_freq;
    int& sent = m_sentFreq;
    // When sent already equals the target, pending becomes flag. Through StepIfPending that is 0,
    // yet an item is still returned for that call.
    if (target == sent) {
        m_pending = flag;
        return;
    }
    // Doubles or halves until the target is within an octave, then takes it exactly. For example,
    // sent 100 toward 1000 goes through 200, 400, 800 and then 1000.
    if (sent == 0)
        sent = target; // nothing to ramp from
    else if (target / sent >= 2)
        sent *= 2;
    else if (static_cast<double>(target) / sent <= 0.5)
        sent /= 2;
    else
        sent = target;
    m_pending = 1;
}

bool CFilter::StepIfPending()
{
    if (!m_pending)
        return false;
    StepSentFrequency(0);
    return true;
}

std::optional<EqItem> CFilter::TakePendingItem()
{
    if (!StepIfPending())
        return std::nullopt;
    return GetItem();
}

EqItem CFilter::GetItem() const
{
    EqItem item{};
    // The item holds the sent frequency, gain code, bandwidth index, slope and kind at bytes 0, 2,
    // 4, 6 and 7, with the 16-bit values little-endian.
    WriteInt16(item, 0, m_sentFreq);
    // An off element has gain index 200, so it packs gain code 600.
    WriteInt16(item, 2, kGainCodeOff - kGainIndexZero + GetGainIndex());
    WriteInt16(item, 4, GetBandwidthIndex());
    item[6] = static_cast<uint8_t>(m_slope & 0xFF);
    item[7] = static_cast<uint8_t>(m_kind & 0xFF);
    return item;
}

void CFilter::SetFromItem(const EqItem& item)
{
    // The effect of SetGainIndex, SetBandwidthIndex, SetSlope, SetKind,
    // SetFreq (f, 0) and StepSentFrequency (0) in that order, recomputed once.
    AssignGainIndex(ReadInt16(item, 2) - (kGainCodeOff - kGainIndexZero));
    m_bandwidth = ReadInt16(item, 4) * 0.01 + 0.05;
    m_slope = item[6];
    m_kind = item[7];
    m_freq = ReadInt16(item, 0);
    m_sentFreq = m_freq;
    // Sent equals the loaded frequency and pending is cleared, so a loaded item is not sent back.
    m_pending = 0;
    Refresh();
}

void CFilter::UpdateCurve()
{
    switch (m_kind) {
    case kKindPeaking:
        if (IsBandOff())
            m_curve.fill(0.0);
        else
            ComputePeakingCurve();
        break;
    case kKindLowShelf:
    case kKindHighShelf:
        if (IsBandOff())
            m_curve.fill(0.0);
        else
            ComputeShelfCurve();
        break;
    case kKindHighPass:
    case kKindLowPass:
        // A crossover draws flat when its slope is off or it sits at its end frequency: 20 Hz for
        // a high-pass, 20000 Hz for a low-pass.
        if (m_slope == kSlopeOff || m_freq == (m_kind == kKindHighPass ? 20 : 20000))
            m_curve.fill(0.0);
        else
            ComputeCrossoverCurve();
        break;
    default:
        m_curve.fill(0.0); // a kind without a response draws flat
        break;
    }
    // Every change of the curve makes GetPoints recompute the y values.
    m_pointsStale = true;
}

void CFilter::ComputePeakingCurve()
{
    const int index = GetBandwidthIndex();
    // A bandwidth index outside the table, or a non-finite gain, draws flat.
    if (index < 0 || index > kBandwidthIndexMax || !std::isfinite(m_gain)) {
        m_curve.fill(0.0);
        return;
    }
    // The peaking centre snaps to the nearest grid frequency, whereas the shelf and crossover use
    // m_freq directly.
    const Biquad section = PeakingSection(g_freqGrid[FreqToGridIndex(m_freq)], m_gain, m_bandwidth);
    EvaluateSections(&section, 1, m_curve);
}

void CFilter::ComputeShelfCurve()
{
    Biquad section;
    // A shelf section that cannot be built draws flat.
    if (!std::isfinite(m_gain) || !ShelfSection(m_kind, m_slope, m_freq, m_gain, section)) {
        m_curve.fill(0.0);
        return;
    }
    EvaluateSections(&section, 1, m_curve);
}

void CFilter::ComputeCrossoverCurve()
{
    const int set = CrossoverSetIndex(m_kind, m_type, m_slope, m_twoSlopes != 0);
    const SectionSet sections = CrossoverSections(m_kind, m_type, set, m_freq);
    EvaluateSections(sections.sections.data(), sections.count, m_curve);
}

const std::array<Point, kCurvePointCount>& CFilter::GetPoints() const
{
    if (m_pointsStale) {
        // Grid value i sets the y of point i + 1. No other field of any point, and no other point,
        // is written here.
        for (int i = 0; i < kFreqGridSize; ++i)
            m_points[i + 1].y = GainToY(m_curve[i], m_plotHeight) + kPlotTop;
        m_pointsStale = false;
    }
    return m_points;
}
