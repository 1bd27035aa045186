// The numeric field's costs: a typed text committed, one spin step with the
// frequency-grid snap, and a page refresh of 100 fields over a skinned page.
#include "controls/NumEdit.h"
#include "controls/NumEditValue.h"
#include "controls/NumSpin.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Resources.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <array>
#include <iterator>

namespace {

struct Case {
    const char* label;
    int mode;
    int min;
    int max;
    double step;
    double offset;
    const char* typed;
};

// A callers' field of each mode and a typical typed text.
constexpr Case kCases[] = {
    {"ms", kNumEditMs, 0, 960, 0, 0, "12.345"},
    {"cm", kNumEditCm, 0, 960, 0, 0, "345"},
    {"inch", kNumEditInch, 0, 960, 0, 0, "136"},
    {"int", kNumEditInt, 20, 20000, 0, 0, "1030"},
    {"Hz", kNumEditHz, 20, 20000, 0, 0, "1030Hz"},
    {"gain", kNumEditGain, 80, 320, 0.1, 20.0, "-3.5"},
    {"Q", kNumEditQ, 0, 295, 0, 0, "1.414"},
    {"scaled", kNumEditScaled, 0, 60, 1.0, 0, "45s"},
    {"level", kNumEditLevel, 0, 600, 0.1, 60.0, "-38.7dB"},
    {"whole", kNumEditLevelWhole, 0, 120, 1.0, 60.0, "-10dBu"},
    {"percent", kNumEditPercent, 0, 100, 0, 0, "42"},
    {"reversed", kNumEditReversed, 0, 160, 0.5, 0.0, "-12"},
};

} // namespace

// Typed text committed: text -> value -> shown text.
void BM_NumEditCommit(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    CNumEditValue field("Выкл");
    field.SetRange(c.min, c.max);
    field.SetStep(c.step);
    field.SetOffset(c.offset);
    field.SetDisplayMode(c.mode, "");
    for (auto _ : state) {
        field.SetValue(c.min);
        field.SetModified();
        benchmark::DoNotOptimize(field.Commit(c.typed));
    }
}
BENCHMARK(BM_NumEditCommit)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMicrosecond);

namespace {

constexpr UINT kPageSkin = 284;

// A page that paints its picture under its fields.
class CSkinnedPage : public CWnd {
protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        dc.DrawImage(LoadPicture(kPageSkin), 0, 0);
    }
};

void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key)
{
    QKeyEvent e(type, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

} // namespace

// A crossover frequency field with its spin, the field focused.
struct SpinFixture {
    SpinFixture()
    {
        page.Create(nullptr, CRect(0, 0, 300, 100), 0, WS_POPUP | WS_VISIBLE);
        field.Create(&page, CRect(10, 10, 110, 30), 1351, WS_CHILD | WS_VISIBLE);
        field.SetDisplayMode(kNumEditHz, "");
        spin.Create(&page, CRect(110, 10, 126, 30), 1352, WS_CHILD | UDS_ARROWKEYS);
        spin.SetBuddy(&field);
        spin.SetRange(20, 20000);
        spin.SetPos(1000);
        field.SetFocus();
        QApplication::processEvents();
    }
    CSkinnedPage page;
    CNumEdit field;
    CNumSpin spin;
};

// One step as the up-down asks for it (UDN_DELTAPOS): typed text read, one
// grid point up or down, the field's new text and the page told (the repaint
// is left to the next paint).
void BM_NumSpinGridStep(benchmark::State& state)
{
    SpinFixture fixture;
    NMUPDOWN step;
    step.hdr.hwndFrom = fixture.spin.m_hWnd;
    step.hdr.idFrom = fixture.spin.GetDlgCtrlID();
    step.hdr.code = UDN_DELTAPOS;
    for (auto _ : state) {
        step.iDelta = step.iDelta == 1 ? -1 : 1;
        fixture.page.SendMessage(WM_NOTIFY, step.hdr.idFrom, reinterpret_cast<LPARAM>(&step));
    }
}
BENCHMARK(BM_NumSpinGridStep)->Unit(benchmark::kMicrosecond);

// The same step from an arrow key pressed and released in the field, with
// Qt's key events around it.
void BM_NumSpinArrowKey(benchmark::State& state)
{
    SpinFixture fixture;
    QWidget* widget = fixture.field.GetWidget();
    bool up = true;
    for (auto _ : state) {
        const Qt::Key key = up ? Qt::Key_Up : Qt::Key_Down;
        SendKey(widget, QEvent::KeyPress, key);
        SendKey(widget, QEvent::KeyRelease, key);
        up = !up;
    }
    QApplication::processEvents();
}
BENCHMARK(BM_NumSpinArrowKey)->Unit(benchmark::kMicrosecond);

// A page refresh: SetValue on 100 level fields over a skinned page, then the
// repaint that follows (the page under each field and the field).
void BM_SetValueHundredFields(benchmark::State& state)
{
    CSkinnedPage page;
    page.Create(nullptr, CRect(0, 0, 1000, 300), 0, WS_POPUP | WS_VISIBLE);
    std::array<CNumEdit, 100> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int x = 10 + static_cast<int>(i % 10) * 95;
        const int y = 10 + static_cast<int>(i / 10) * 26;
        fields[i].Create(&page, CRect(x, y, x + 80, y + 20), 5000 + static_cast<UINT>(i), WS_CHILD | WS_VISIBLE);
        fields[i].SetStep(0.1);
        fields[i].SetOffset(60.0);
        fields[i].SetRange(0, 600);
        fields[i].SetDisplayMode(kNumEditLevel, "");
    }
    QApplication::processEvents();
    int value = 0;
    for (auto _ : state) {
        value = value == 213 ? 587 : 213;
        for (CNumEdit& field : fields)
            field.SetValue(value);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SetValueHundredFields)->Unit(benchmark::kMillisecond);

