/*
 * Holds a numeric field's raw value and converts it both ways by a per-mode rule. A table maps
 * each display mode to a formatter, a reader, a clamp applied before showing, and two flags.
 * GetValue and Commit parse text only when it differs from FormatValue's text for the current
 * value, so an untouched text never shifts the value by rounding. A reader returns a clamped raw
 * value and whether the silent parse accepts it: GetValue stores only accepted in-range readings,
 * while Commit stores the clamped reading regardless. Numbers are parsed like atof and atoi in the
 * C locale, with from_chars.
 */
#include "controls/NumEditValue.h"

#include "model/Conversions.h"
#include "app/AppState.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// A raw value from a scaled number is truncated toward zero after this much
// is added, so that a shown step such as -38.7 dB reads back as its own step.
constexpr double kTruncSlack = 1e-6;
// An OFF text typed into a level field.
constexpr double kOffLevel = -120.0;
// The top of every delay range, in milliseconds: typed text at or above it reads as m_nMax.
constexpr double kDelayMaxMs = 20.0;

bool IsCSpace(char c)
{
    // The same set as isspace in the C locale, without depending on the current locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text after leading blanks and a sign, and whether the sign was '-'.
std::pair<std::string_view, bool> SkipBlanksAndSign(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return {text.substr(i), negative};
}

// atof in the C locale; inf, nan and numbers out of range read as 0.
double ReadNumber(std::string_view text)
{
    auto [rest, negative] = SkipBlanksAndSign(text);
    auto format = std::chars_format::general;
    // A 0x prefix switches to hex, as strtod accepts it; from_chars in hex format does not take
    // the prefix itself.
    if (rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        rest.remove_prefix(2);
        format = std::chars_format::hex;
    }
    // The sign was taken above; from_chars would take a second one.
    if (rest.empty() || rest[0] == '-')
        return 0.0;
    double v = 0.0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), v, format);
    // Overflow makes from_chars report an error, and the isfinite test catches inf and nan, so all
    // of these read as 0.
    if (result.ec != std::errc() || !std::isfinite(v))
        return 0.0;
    return negative ? -v : v;
}

// atoi, saturating at the int limits.
int ReadInteger(std::string_view text)
{
    const auto [rest, negative] = SkipBlanksAndSign(text);
    long long v = 0;
    for (char c : rest) {
        if (c < '0' || c > '9')
            break;
        // Capping at INT_MAX + 1 keeps the long long from overflowing on a long digit string. A
        // negative text can still reach INT_MIN exactly, while a positive one clamps to INT_MAX.
        v = std::min(v * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative)
        v = -v;
    return static_cast<int>(std::clamp(v, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// Truncated toward zero; saturates, NaN is 0.
int TruncToInt(double v)
{
    // The checks run before the cast, because casting an out-of-range double to int is undefined
    // behaviour.
    if (std::isnan(v))
        return 0;
    if (v >= INT_MAX)
        return INT_MAX;
    if (v <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Above hi becomes hi, then below lo becomes lo.
template <class T>
T ClampHiLo(T v, T lo, T hi)
{
    // Unlike std::clamp, this has no lo <= hi precondition: with an inverted range the result is
    // always lo.
    v = v > hi ? hi : v;
    return v < lo ? lo : v;
}

// Samples of a delay of t milliseconds, rounded.
int RoundSteps(double t)
{
    // Adding 0.5 before truncating rounds half up for the non-negative times the readers pass: 2.5
    // steps gives 3.
    return TruncToInt(t / g_delayStepMs + 0.5);
}

} // namespace

// format and read are member pointers called through this. FormatValue applies showClamp before
// formatting.
struct CNumEditValue::ModeRule {
    enum ShowClamp { kNone, kRange, kPercent };
    int mode;
    std::string (CNumEditValue::*format)(int) const;
    Reading (CNumEditValue::*read)(std::string_view) const;
    ShowClamp showClamp;
    // Commits also untyped text, and nothing for "OFF".
    bool commitsUntyped;
    // Shows a delay: a language switch formats it again.
    bool delay;
};

const CNumEditValue::ModeRule& CNumEditValue::RuleOf(int mode)
{
    using C = CNumEditValue;
    using R = ModeRule;
    // The first row is also the rule of any other mode number.
    static const ModeRule kRules[] = {
        {kNumEditInt, &C::FormatInt, &C::ReadInt, R::kNone, true, false},
        {kNumEditMs, &C::FormatMs, &C::ReadMs, R::kNone, false, true},
        {kNumEditCm, &C::FormatCm, &C::ReadCm, R::kNone, false, true},
        {kNumEditInch, &C::FormatInch, &C::ReadInch, R::kNone, false, true},
        {kNumEditHz, &C::FormatHz, &C::ReadInt, R::kNone, true, false},
        {kNumEditGain, &C::FormatGain, &C::ReadLevel, R::kNone, false, false},
        {kNumEditQ, &C::FormatQ, &C::ReadQ, R::kNone, false, false},
        {kNumEditScaled, &C::FormatScaled, &C::ReadScaled, R::kNone, false, false},
        {kNumEditLevel, &C::FormatLevel, &C::ReadLevel, R::kNone, false, false},
        {kNumEditLevelWhole, &C::FormatLevelWhole, &C::ReadLevel, R::kRange, false, false},
        {kNumEditPercent, &C::FormatInt, &C::ReadPercent, R::kPercent, false, false},
        {kNumEditReversed, &C::FormatLevelWhole, &C::ReadLevel, R::kRange, false, false},
    };
    const auto* it = std::find_if(std::begin(kRules), std::end(kRules), [mode](const R& r) { return r.mode == mode; });
    return it == std::end(kRules) ? kRules[0] : *it;
}

CNumEditValue::CNumEditValue(std::string offText) : m_strOffText(std::move(offText)) {}

void CNumEditValue::SetDisplayMode(int mode, std::string unit)
{
    m_nMode = mode;
    m_strUnit = std::move(unit);
}

void CNumEditValue::SetRange(int min, int max)
{
    m_nMin = min;
    m_nMax = max;
    // Resetting to min keeps the stored value inside the new range.
    m_nValue = min;
}

bool CNumEditValue::SetValue(int value)
{
    if (value > m_nMax || value < m_nMin)
        return false;
    m_nValue = value;
    return true;
}

int CNumEditValue::GetValue(std::string_view text)
{
    // Untyped text is never parsed, so a value set through SetValue comes back exactly even if its
    // text is rounded.
    if (!m_bModified)
        return m_nValue;
    m_bModified = false;
    // Text equal to the current formatting is skipped, since reading it back could land on a
    // neighbouring raw value. A rejected or out-of-range reading keeps the old value, but the
    // modified flag is cleared anyway.
    if (text != FormatValue()) {
        const Reading r = ReadRaw(text);
        if (r.accepted && r.raw >= m_nMin && r.raw <= m_nMax)
            m_nValue = r.raw;
    }
    return m_nValue;
}

std::string CNumEditValue::FormatValue()
{
    const ModeRule& rule = RuleOf(m_nMode);
    // The clamp changes the stored value, not only its text.
    if (rule.showClamp == ModeRule::kRange)
        m_nValue = ClampToRange(m_nValue);
    else if (rule.showClamp == ModeRule::kPercent)
        m_nValue = std::clamp(m_nValue, 0, 100);
    return (this->*rule.format)(m_nValue);
}

std::optional<std::string> CNumEditValue::Commit(std::string_view text)
{
    const ModeRule& rule = RuleOf(m_nMode);
    // In modes 4 and 8 the exact OFF text ends the commit; in other modes an untouched field does.
    // For example, in mode 4 an untyped "12" with value 10 is stored as 12, but nothing is
    // returned because the modified flag is unset.
    if (rule.commitsUntyped ? text == g_strOffEn : !m_bModified)
        return std::nullopt;
    if (text != FormatValue())
        m_nValue = ClampToRange(ReadRaw(text).raw);
    if (!m_bModified)
        return std::nullopt;
    return FormatValue();
}

std::string CNumEditValue::UpdateOffText(std::string_view text)
{
    // Delay modes format the whole value again. The other modes swap only the exact OFF text
    // between the two languages and return any other text unchanged.
    if (RuleOf(m_nMode).delay)
        return FormatValue();
    const bool russian = g_languageRussian != 0;
    if (russian && text == g_strOffEn)
        return m_strOffText;
    if (!russian && text == m_strOffText)
        return g_strOffEn;
    return std::string(text);
}

const std::string& CNumEditValue::OffText() const
{
    // g_strOffEn is copied once into a static, so both branches return a reference to a string.
    static const std::string kOffEn = g_strOffEn;
    return g_languageRussian ? m_strOffText : kOffEn;
}

// The delay conversions' sample count: the top of the range shows 20 ms.
int CNumEditValue::DelaySteps(int value) const
{
    // For example, with range 0..100 a value of 100 gives kDelayMaxSteps and 99 gives 99.
    return value == m_nMax ? kDelayMaxSteps : value;
}

int CNumEditValue::ClampToRange(int value) const
{
    return ClampHiLo(value, m_nMin, m_nMax);
}

double CNumEditValue::Shown(int value) const
{
    const double scaled = value * m_dStep;
    // Reversed mode counts down from the offset. With step 0.5 and offset 10, raw 4 shows 10 - 2 =
    // 8; other modes show 2 - 10 = -8.
    return m_nMode == kNumEditReversed ? m_dOffset - scaled : scaled - m_dOffset;
}

CNumEditValue::Reading CNumEditValue::ReadRaw(std::string_view text) const
{
    return (this->*RuleOf(m_nMode).read)(text);
}

std::string CNumEditValue::FormatMs(int value) const
{
    return FormatFixed(DelayStepsToMs(DelaySteps(value)), 3);
}

std::string CNumEditValue::FormatCm(int value) const
{
    return std::to_string(DelayShownCm(DelaySteps(value)));
}

std::string CNumEditValue::FormatInch(int value) const
{
    return std::to_string(DelayShownInch(DelaySteps(value)));
}

std::string CNumEditValue::FormatInt(int value) const
{
    return std::to_string(value);
}

std::string CNumEditValue::FormatHz(int value) const
{
    return std::to_string(value) + "Hz";
}

std::string CNumEditValue::FormatGain(int value) const
{
    return FormatFixed(Shown(value), 1);
}

std::string CNumEditValue::FormatQ(int value) const
{
    const double q = QOfBandwidthIndex(value);
    // A Q above 10 gets two decimals, otherwise three.
    return FormatFixed(q, q > 10 ? 2 : 3);
}

std::string CNumEditValue::FormatScaled(int value) const
{
    // The scaled value is truncated toward zero before the unit is appended: step 0.5 and raw 5
    // give "2" plus the unit.
    return std::to_string(TruncToInt(value * m_dStep)) + m_strUnit;
}

std::string CNumEditValue::FormatLevel(int value) const
{
    // Raw 0 is the OFF state and shows the current language's OFF text. A dBu unit shows whole
    // numbers; anything else shows one decimal and dB.
    if (value == 0)
        return OffText();
    if (m_strUnit == "dBu")
        return FormatFixed(Shown(value), 0) + "dBu";
    return FormatFixed(Shown(value), 1) + "dB";
}

std::string CNumEditValue::FormatLevelWhole(int value) const
{
    // An empty unit shows dBu; any set unit shows dB.
    return FormatFixed(Shown(value), 0) + (m_strUnit.empty() ? "dBu" : "dB");
}

CNumEditValue::Reading CNumEditValue::ReadMs(std::string_view text) const
{
    const double x = ReadNumber(text);
    // A negative text reads as the minimum and one above 20 ms as the maximum, neither accepted.
    // Exactly 20 reads as the maximum and is accepted.
    const bool accepted = x >= 0 && x <= kDelayMaxMs;
    if (x < 0)
        return {m_nMin, accepted};
    return {x >= kDelayMaxMs ? m_nMax : RoundSteps(x), accepted};
}

CNumEditValue::Reading CNumEditValue::ReadCm(std::string_view text) const
{
    // dmax is the greatest distance, in the units of d, that a 20 ms delay covers at g_soundSpeed.
    // Centimetres are divided by 100 before the conversion to milliseconds.
    const double dmax = g_soundSpeed / 1000 * kDelayMaxMs;
    const double d = ReadNumber(text) / 100;
    const double t = 1000 * std::clamp(d, 0.0, dmax) / g_soundSpeed;
    return {t < kDelayMaxMs ? RoundSteps(t) : m_nMax, d >= 0 && d <= dmax};
}

CNumEditValue::Reading CNumEditValue::ReadInch(std::string_view text) const
{
    // The same bound in inches, at g_soundSpeedInchEnd. Typed inches go to metres and then to
    // milliseconds.
    const double xmax = g_soundSpeedInchEnd / 1000 * kDelayMaxMs * g_inchPerMetre;
    const double x = ReadNumber(text);
    const double metres = std::clamp(x, 0.0, xmax) / g_inchPerMetre;
    const double t = 1000 * metres / g_soundSpeedInchEnd;
    return {t < kDelayMaxMs ? RoundSteps(t) : m_nMax, x >= 0 && x <= xmax};
}

CNumEditValue::Reading CNumEditValue::ReadInt(std::string_view text) const
{
    const int v = ReadInteger(text);
    return {v, v >= m_nMin && v <= m_nMax};
}

CNumEditValue::Reading CNumEditValue::ReadLevel(std::string_view text) const
{
    // Either language's OFF text reads as kOffLevel, which the clamp below takes to the nearest
    // shown bound. Level readings are always accepted.
    double shown = text == g_strOffEn || text == m_strOffText ? kOffLevel : ReadNumber(text);
    double units = 0;
    if (m_nMode == kNumEditReversed) {
        // In reversed mode the highest raw value shows the lowest level, so the shown bounds swap.
        shown = std::min(std::max(shown, Shown(m_nMax)), Shown(m_nMin));
        units = m_dOffset - shown;
    } else {
        shown = ClampHiLo(shown, Shown(m_nMin), Shown(m_nMax));
        units = shown + m_dOffset;
    }
    // Scaling both sides by 10 and adding kTruncSlack keep a shown step from truncating to the
    // step below. With step 0.5 and offset 40, a shown -38.5 gives units 1.5 and raw 3, which
    // shows -38.5 again.
    return {TruncToInt(units * 10 / (m_dStep * 10) + kTruncSlack), true};
}

CNumEditValue::Reading CNumEditValue::ReadQ(std::string_view text) const
{
    // lo is taken from the back of g_qTable and hi from the front, so the clamp bounds Q to the
    // table's end values.
    const double lo = g_qTable.back();
    const double hi = g_qTable.front();
    const double x = ReadNumber(text);
    const double q = ClampHiLo(x, lo, hi);
    int index = QToIndex(q);
    // Above 10 a Q shows two decimals, below its own value: that text selects it.
    if (index > 0 && ReadNumber(FormatQ(index - 1)) == q)
        --index;
    return {index, x >= lo && x <= hi};
}

CNumEditValue::Reading CNumEditValue::ReadScaled(std::string_view text) const
{
    const double lo = m_nMin * m_dStep;
    const double hi = m_nMax * m_dStep;
    const double x = ReadNumber(text);
    // The bounds are the raw range times the step. Text outside them is clamped but not accepted.
    return {TruncToInt(ClampHiLo(x, lo, hi) / m_dStep + kTruncSlack), x >= lo && x <= hi};
}

CNumEditValue::Reading CNumEditValue::ReadPercent(std::string_view text) const
{
    // Always accepted and clamped to 0..100, though GetValue still checks the set range.
    return {std::clamp(ReadInteger(text), 0, 100), true};
}
