#pragma once
// One element of a channel's equaliser: a band (peaking, low or high shelf)
// or one of the channel's two crossover filters. It keeps the values the
// amplifier receives, the pending flag and the frequency ramp, its response on
// the frequency grid and everything the response graph draws and drags.
//
// Not synchronised by itself: the owning record guards every call with its
// own lock. The I/O thread's scan only calls StepIfPending/TakePendingItem
// and the value getters; setters read g_online and touch no other global.
#include "model/Conversions.h"
#include "model/FilterResponse.h"
#include "model/PlotTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class CFilterFader;

// The 8-byte EQ item: sent frequency, gain code (600 + 10 x dB, 600 when
// off), bandwidth index (signed 16-bit, little-endian), slope code, kind.
using EqItem = std::array<uint8_t, 8>;

inline constexpr int kGainIndexZero = 200; // gain index i stands for i x 0.1 - 20 dB, 0..400
inline constexpr int kGainCodeOff = 600;
inline constexpr int kBandwidthIndexMax = kQTableSize - 1;
inline constexpr int kCurvePointCount = kFreqGridSize + 2;
// The plot area's origin in the graph's client area.
inline constexpr int kPlotLeft = 40;
inline constexpr int kPlotTop = 10;

class CFilter {
public:
    CFilter() = default;
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;
    virtual ~CFilter() = default;

    // Values.
    int GetKind() const { return m_kind; }
    int GetFreq() const { return m_freq; }
    int GetCutoffFreq() const { return m_freq; }
    int GetSentFreq() const { return m_sentFreq; }
    int GetType() const { return m_type; }
    int GetSlope() const { return m_slope; }
    int GetBandIndex() const { return m_index; }
    int GetEqMode() const { return m_eqMode; }
    int IsOff() const { return m_tempOff ? m_tempOff : m_bandOff; }
    int IsPending() const { return m_pending; }
    int GetGainIndex() const;
    int GetBandwidthIndex() const;

    // Setters; those with a user flag mark the element pending (with g_online)
    // only when it is set, SetSentFreq and the store-only setters never.
    void SetFreq(int f, int user);
    void SetSentFreq(int f) { m_sentFreq = f; }
    void SetGainIndex(int i);
    void SetBandwidthIndex(int i);
    void SetSlope(int code, int user);
    void SetType(int type, int user);
    void SetKind(int kind);
    void SetBypass(int off);
    void SetTemporaryOff(int on);
    void SetEqMode(int mode);
    void ResetBand(int f);
    void CopyFrom(const CFilter& other);
    void SetHasGain(int v) { m_hasGain = v; }
    void SetTwoSlopes(int v) { m_twoSlopes = v; }
    void SetBandIndex(int i) { m_index = i; }
    void SetDragStyle(int s) { m_dragStyle = s; }
    void AttachSlider(CFilterFader* slider) { m_pSlider = slider; }

    // Frequency ramp: one step of the sent frequency toward the target; the
    // pending flag takes flag once both are equal.
    void StepSentFrequency(int flag);
    // The scan's step: when pending, one ramp step with flag 0; true when it was pending.
    bool StepIfPending();
    // StepIfPending and then the item to write, as one operation.
    std::optional<EqItem> TakePendingItem();

    EqItem GetItem() const;
    // Loads an item from the amplifier or a file; the element ends not pending.
    // Raw values without a response (kind > 4, slope > 7, bandwidth index
    // outside 0..295, ...) are kept and draw flat.
    void SetFromItem(const EqItem& item);

    // Response on the frequency grid.
    void UpdateCurve();
    const ResponseCurve& GetCurve() const { return m_curve; }

    // Geometry on the response graph.
    void SetPlotRect(const Rect& rect);
    void UpdateNodeGeometry();
    void UpdateCrossoverGeometry();
    void UpdateBandwidthHandles();
    std::string BuildLabel();
    void BeginDragNode(Point point);
    bool DragNode(Point point);
    bool DragBandwidth(Point point);
    bool DragCrossoverNode(Point point, int limit);

    // The response area's polygon; its y values follow the curve when read.
    const std::array<Point, kCurvePointCount>& GetPoints() const;
    const Rect& GetNodeRect() const { return m_nodeRect; }
    const Rect& GetLowerHandleRect() const { return m_lowerHandleRect; }
    const Rect& GetUpperHandleRect() const { return m_upperHandleRect; }
    const Rect& GetLabelRect() const { return m_labelRect; }
    const std::string& GetLabel() const { return m_label; }

    // Set and cleared by the response graph only.
    int m_hoverNode = 0;
    int m_hoverLower = 0;
    int m_hoverUpper = 0;
    int m_dragNode = 0;
    int m_dragLower = 0;
    int m_dragUpper = 0;

private:
    bool IsCrossover() const { return m_kind == kKindHighPass || m_kind == kKindLowPass; }
    bool IsBandOff() const { return m_tempOff || m_bandOff; }
    void MarkPending();
    void AssignGainIndex(int i);
    // The frequency and its ramp (and the fader of a crossover filter), without recomputation.
    void ApplyFreq(int f, int user);
    void UpdateGeometry();
    void Refresh();
    void ComputePeakingCurve();
    void ComputeShelfCurve();
    void ComputeCrossoverCurve();
    void UpdateBandLabelRect();

    ResponseCurve m_curve{};
    Point m_dragOffset;
    Rect m_nodeRect;
    Rect m_lowerHandleRect;
    Rect m_upperHandleRect;
    CFilterFader* m_pSlider = nullptr;
    int m_kind = kKindPeaking;
    int m_freq = 1000;
    int m_sentFreq = 20;
    int m_dragStyle = 0;
    double m_gain = 0.0;
    int m_bandOff = 1;
    int m_tempOff = 0;
    int m_savedTempOff = 0;
    double m_bandwidth = 0.57;
    int m_type = kTypeLinkwitzRiley;
    int m_slope = 2;
    int m_index = 0;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
    int m_hasGain = 1;
    int m_pending = 0;
    int m_twoSlopes = 0;
    int m_eqMode = 0;
    // Only the graph reads the polygon, and only of one element at a time.
    mutable std::array<Point, kCurvePointCount> m_points{};
    mutable bool m_pointsStale = true;
    Rect m_labelRect;
    std::string m_label;
};
