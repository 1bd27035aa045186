// Costs of the device context: text with an ellipsis, a filled label, and
// drawing outside a paint on a kept surface.
#include "platform/ui/ClientDC.h"
#include "platform/ui/DC.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// A memory context on a picture, with the pages' Arial selected.
struct LabelCanvas {
    LabelCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 200, 24);
        dc.SelectObject(&bitmap);
        font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20, "Arial");
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
    }
    CDC dc;
    CBitmap bitmap;
    CFont font;
};

void BM_DrawTextEndEllipsis(benchmark::State& state)
{
    LabelCanvas canvas;
    const std::string label = "Output 3 front left tweeter, crossover 2"; // 40 characters
    for (auto _ : state) {
        CRect rect(0, 0, 120, 24);
        benchmark::DoNotOptimize(canvas.dc.DrawText(label, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS));
    }
}
BENCHMARK(BM_DrawTextEndEllipsis)->Unit(benchmark::kMicrosecond);

void BM_FillSolidRectAndTextOut(benchmark::State& state)
{
    LabelCanvas canvas;
    for (auto _ : state) {
        canvas.dc.FillSolidRect(0, 0, 60, 18, RGB(227, 228, 238));
        canvas.dc.TextOut(2, 2, "-12.5 dB");
    }
}
BENCHMARK(BM_FillSolidRectAndTextOut)->Unit(benchmark::kMicrosecond);

// A window that keeps its surface and paints nothing of its own.
class CKeptWnd : public CWnd {
protected:
    void OnPaint() override { CPaintDC dc(this); }
};

// A client context draws a 400 x 300 area of a kept surface, and the
// repaint it asks for shows it.
void BM_KeptSurfaceDrawAndPresent(benchmark::State& state)
{
    CKeptWnd wnd;
    wnd.Create(nullptr, CRect(0, 0, 400, 300), 0, WS_POPUP | WS_VISIBLE);
    wnd.KeepSurface();
    QApplication::processEvents();
    COLORREF color = RGB(0, 0, 0);
    for (auto _ : state) {
        color ^= RGB(0, 80, 160);
        {
            CClientDC dc(&wnd);
            dc.FillSolidRect(0, 0, 400, 300, color);
            dc.TextOut(10, 10, "Response");
        }
        wnd.GetWidget()->repaint();
    }
}
BENCHMARK(BM_KeptSurfaceDrawAndPresent)->Unit(benchmark::kMicrosecond);

} // namespace
