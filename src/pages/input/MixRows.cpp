/*
 * Holds the fixed table of the mixer's fourteen rows and the lookups built on it. The page, strips
 * and panels take their control ids from MixRows. Names and tooltips come in English straight from
 * the table. In Russian they are built from an optional string resource followed by the row's
 * suffix. The row-number helpers map row r to slot r - 1, and only IsMixRowOfSource checks the
 * range first.
 */
#include "pages/input/MixRows.h"

#include "platform/ui/Resources.h"

namespace {

// String resources that start the Russian texts of the high-level rows and the optical rows.
constexpr UINT kHiLevel = 61451;
constexpr UINT kOptical = 61452;

// Input sources.
constexpr int kOptSource = 0;
constexpr int kHiSource = 1;
constexpr int kBleSource = 2;
constexpr int kAuxSource = 3;

// The columns follow the field order of MixRow. Rows with ruStringId 0, such as row 9, get their
// Russian text from the suffix alone.
constexpr std::array<MixRow, kMixRows> kRows = {{
    {kHiSource, 2854, 2818, 2848, 2849, 2853, 2852, "Hi.Level1", "Hi.Level1", kHiLevel, ". 1", ". 1", ". 1"},
    {kHiSource, 2855, 2819, 2850, 2851, 2854, 2849, "Hi.Level2", "Hi.Level2", kHiLevel, ". 2", ". 2", ". 2"},
    {kHiSource, 2856, 2820, 2852, 2853, 2855, 2850, "Hi.Level3", "Hi.Level3", kHiLevel, ". 3", ". 3", ". 3"},
    {kHiSource, 2857, 2821, 2854, 2855, 2856, 2851, "Hi.Level4", "Hi.Level4", kHiLevel, ". 4", ". 4", ". 4"},
    {kHiSource, 2858, 2822, 2856, 2857, 2857, 2860, "Hi.Level5", "Hi.Level5", kHiLevel, ". 5", ". 5", ". 5"},
    {kHiSource, 2859, 2823, 2858, 2859, 2858, 2861, "Hi.Level6", "Hi.Level6", kHiLevel, ". 6", ". 6", ". 6"},
    {kHiSource, 2866, 2824, 2860, 2861, 2859, 2862, "Hi.Level7", "Hi.Level7", kHiLevel, ". 7", ". 7", ". 7"},
    {kHiSource, 2867, 2825, 2862, 2863, 2866, 2863, "Hi.Level8", "Hi.Level8", kHiLevel, ". 8", ". 8", ". 8"},
    {kAuxSource, 2860, 2826, 2864, 2865, 2867, 2864, "AUX1", "AUX1", 0, "AUX1", "AUX1", "AUX1"},
    {kAuxSource, 2861, 2827, 2866, 2867, 2868, 2865, "AUX2", "AUX2", 0, "AUX2", "AUX2", "AUX2"},
    {kOptSource, 2862, 2828, 2868, 2870, 2871, 2869, "Optical-L", "SPDIF-L", kOptical, " L", " L", " L"},
    {kOptSource, 2863, 2829, 2869, 2871, 2872, 2870, "Optical-R", "SPDIF-R", kOptical, " R", " R", "  R"},
    {kBleSource, 2864, 2830, 2872, 2873, 2874, 2873, "BLE-L", "Bluetooth-L", 0, "BLE-L", "Bluetooth", "Bluetooth"},
    {kBleSource, 2865, 2831, 2874, 2875, 2876, 2875, "BLE-R", "Bluetooth-R", 0, "BLE-R", "блютуз R", "блютуз R"},
}};

const MixRow& Row(int row)
{
    // Expects a row in 1..14.
    return kRows[static_cast<std::size_t>(row - 1)];
}

std::string Russian(const MixRow& r, const char* suffix)
{
    // With no string resource, the result is just the suffix, for example "AUX1".
    return (r.ruStringId ? LoadString(r.ruStringId) : std::string()) + suffix;
}

} // namespace

const std::array<MixRow, kMixRows>& MixRows()
{
    return kRows;
}

std::string MixRowName(int row, int russian)
{
    const MixRow& r = Row(row);
    // Any non-zero language flag selects the Russian text, not only 1.
    return russian ? Russian(r, r.ruName) : r.nameEn;
}

std::string MixRowFieldTip(int row, int russian)
{
    const MixRow& r = Row(row);
    return russian ? Russian(r, r.ruTipField) : r.tipEn;
}

std::string MixRowFaderTip(int row, int russian)
{
    const MixRow& r = Row(row);
    // The English fader tip is the same text as the field tip.
    return russian ? Russian(r, r.ruTipFader) : r.tipEn;
}

bool IsKnownInputSource(int source)
{
    // Valid sources are 0..3: optical, high-level, Bluetooth and AUX.
    return source >= kOptSource && source <= kAuxSource;
}

bool IsMixRowOfSource(int row, int source)
{
    // The range check runs before the table lookup, so a row outside 1..14 gives false.
    return row >= 1 && row <= kMixRows && Row(row).source == source;
}
