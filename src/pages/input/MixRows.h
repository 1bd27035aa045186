#pragma once
// The fourteen rows of the input mixer, top to bottom: the eight high-level
// inputs, then AUX1/AUX2, optical left/right and Bluetooth left/right. One
// table gives each row's input source, its control ids on the page, the
// strip and the bridged-pair panel, and its texts in both languages.
#include "platform/ui/WinDefs.h"

#include <array>
#include <string>

struct MixRow {
    int source;         // the input source (byte 0 of g_inputSettings) that enables the row
    UINT nameId;        // the row's name on the mixer page
    UINT fieldId;       // the strip's level field, fader and hidden spin
    UINT faderId;
    UINT spinId;
    UINT panelTextId;   // the bridged-pair panel's level text and fader
    UINT panelFaderId;
    const char* nameEn;
    const char* tipEn;
    // Russian texts: string ruStringId (none when 0) followed by the suffix.
    UINT ruStringId;
    const char* ruName;
    const char* ruTipField;
    const char* ruTipFader;
};

inline constexpr int kMixRows = 14;
inline constexpr int kMixOutputs = 10;
inline constexpr int kMixPairs = 5;
inline constexpr int kMixLevelMax = 100;

// Index = row - 1.
const std::array<MixRow, kMixRows>& MixRows();

// The row's name on the page, its field's and its fader's tooltip, by the
// language flag (1 Russian).
std::string MixRowName(int row, int russian);
std::string MixRowFieldTip(int row, int russian);
std::string MixRowFaderTip(int row, int russian);

// Whether input source `source` enables the row; false for every row when
// the source is outside 0..3.
bool IsMixRowOfSource(int row, int source);
bool IsKnownInputSource(int source);
