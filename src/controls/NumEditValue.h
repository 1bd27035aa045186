#pragma once
// The value of a numeric field without its window: one raw device value, its
// range, and the display mode that turns it into text and typed text back into
// it. CNumEdit holds one and keeps its text on screen; the spin steps it.
//
// Numbers are read by the C library's rules in the C locale whatever the
// user's locale: the leading number counts, trailing text is ignored, text
// without a number (and inf, nan or an overflowing number) reads as 0, and
// integers saturate at the int limits. Texts are UTF-8.
#include <optional>
#include <string>
#include <string_view>

// Display modes (the numbering has gaps). Any other number shows and reads a
// plain integer like kNumEditInt.
inline constexpr int kNumEditMs = 0;          // delay samples at 48 kHz as milliseconds
inline constexpr int kNumEditCm = 1;          // ... as centimetres
inline constexpr int kNumEditInch = 2;        // ... as inches
inline constexpr int kNumEditInt = 4;         // "%d"
inline constexpr int kNumEditHz = 8;          // "%dHz"
inline constexpr int kNumEditGain = 10;       // raw * step - offset, one decimal
inline constexpr int kNumEditQ = 11;          // index into g_qTable
inline constexpr int kNumEditScaled = 20;     // whole raw * step, then the unit
inline constexpr int kNumEditLevel = 23;      // level in dB, raw 0 shows the OFF text
inline constexpr int kNumEditLevelWhole = 26; // whole dB or dBu
inline constexpr int kNumEditPercent = 33;    // 0..100
inline constexpr int kNumEditReversed = 38;   // offset - raw * step, whole dB or dBu

inline constexpr char g_strOffEn[] = "OFF";

class CNumEditValue {
public:
    // offText: the Russian OFF text (string 61463), shown while the language
    // flag is set.
    explicit CNumEditValue(std::string offText);

    void SetDisplayMode(int mode, std::string unit);
    int GetDisplayMode() const { return m_nMode; }
    // Sets the value to min.
    void SetRange(int min, int max);
    // False, changing nothing, for a value outside the range.
    bool SetValue(int value);
    void SetStep(double step) { m_dStep = step; }
    void SetOffset(double offset) { m_dOffset = offset; }

    // The stored value, without parsing.
    int Value() const { return m_nValue; }
    // Text was typed: the next GetValue parses it.
    void SetModified() { m_bModified = true; }
    bool IsModified() const { return m_bModified; }
    // When text was typed, the silent parse of text (the field's text) and the
    // modified flag cleared; then the value.
    int GetValue(std::string_view text);

    // The text of the value. Modes 26 and 38 first clamp the value into the
    // range, mode 33 into 0..100.
    std::string FormatValue();
    // Focus leaves the field showing text: stores the clamped reading (modes 4
    // and 8 also when nothing was typed). Returns the text to show, and the
    // parent is to be told, only when text was typed; modes 4 and 8 do nothing
    // for the exact text "OFF". The field's own text keeps the value.
    std::optional<std::string> Commit(std::string_view text);
    // The language switched: the text the field showing text is to show.
    std::string UpdateOffText(std::string_view text);

private:
    // A typed text read by the mode: the clamped raw value, and whether the
    // silent parse takes it.
    struct Reading {
        int raw;
        bool accepted;
    };
    struct ModeRule;
    static const ModeRule& RuleOf(int mode);

    const std::string& OffText() const;
    int DelaySteps(int value) const;
    int ClampToRange(int value) const;
    double Shown(int value) const;
    Reading ReadRaw(std::string_view text) const;

    std::string FormatMs(int value) const;
    std::string FormatCm(int value) const;
    std::string FormatInch(int value) const;
    std::string FormatInt(int value) const;
    std::string FormatHz(int value) const;
    std::string FormatGain(int value) const;
    std::string FormatQ(int value) const;
    std::string FormatScaled(int value) const;
    std::string FormatLevel(int value) const;
    std::string FormatLevelWhole(int value) const;

    Reading ReadMs(std::string_view text) const;
    Reading ReadCm(std::string_view text) const;
    Reading ReadInch(std::string_view text) const;
    Reading ReadInt(std::string_view text) const;
    Reading ReadLevel(std::string_view text) const;
    Reading ReadQ(std::string_view text) const;
    Reading ReadScaled(std::string_view text) const;
    Reading ReadPercent(std::string_view text) const;

    int m_nValue = 0;
    int m_nMode = 0;
    int m_nMax = 0;
    int m_nMin = 0;
    bool m_bModified = false;
    double m_dStep = 0.0;
    double m_dOffset = 0.0;
    std::string m_strUnit;
    std::string m_strOffText;
};
