// The skinned buttons' hover change: the mouse event that starts or ends the
// hover look, until the button is repainted. Each iteration is one change,
// entering and leaving in turn.
#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/XPButton.h"
#include "platform/ui/Resources.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr UINT kFirstPicture = 63001;
constexpr int kPictures = 6;

// Six pictures of an output page's button size, the PNG ones with alpha.
struct Pictures {
    Pictures()
    {
        for (int i = 0; i < kPictures; ++i) {
            QImage image(48, 22, QImage::Format_ARGB32);
            image.fill(QColor(40 * i, 120, 200, 160 + 10 * i));
            RegisterPicture(kFirstPicture + i, image);
        }
    }
    ~Pictures()
    {
        for (int i = 0; i < kPictures; ++i)
            RegisterPicture(kFirstPicture + i, QImage());
    }
};

UINT Picture(int i)
{
    return kFirstPicture + static_cast<UINT>(i);
}

struct Page {
    Page()
    {
        parent.Create(nullptr, CRect(0, 0, 300, 120), 0, WS_POPUP | WS_VISIBLE);
        parent.SetBackgroundColor(RGB(40, 44, 52));
    }
    Pictures pictures;
    CWnd parent;
};

void Enter(QWidget* widget)
{
    const QPoint at(5, 5);
    QMouseEvent e(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

void Leave(QWidget* widget)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(widget, &e);
}

// Hover on by a mouse move, off by the pointer leaving; then the repaint.
void RunHoverChanges(benchmark::State& state, CWnd& button)
{
    QApplication::processEvents();
    QWidget* widget = button.GetWidget();
    bool inside = false;
    for (auto _ : state) {
        inside = !inside;
        inside ? Enter(widget) : Leave(widget);
        widget->repaint();
    }
    QApplication::processEvents();
}

void BM_BitButtonHoverChange(benchmark::State& state)
{
    Page page;
    CBitButton button;
    button.Create(&page.parent, CRect(10, 10, 58, 32), 2100, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, "Mute");
    button.SetBitmaps(Picture(0), Picture(1), Picture(2), Picture(3), Picture(4), Picture(5));
    RunHoverChanges(state, button);
}
BENCHMARK(BM_BitButtonHoverChange)->Unit(benchmark::kMicrosecond);

void BM_XPButtonHoverChange(benchmark::State& state)
{
    Page page;
    CXPButton button;
    button.Create(&page.parent, CRect(10, 10, 58, 32), 1413, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW);
    button.SetBitmaps(Picture(0), Picture(1), Picture(2), Picture(3), Picture(4), Picture(5));
    RunHoverChanges(state, button);
}
BENCHMARK(BM_XPButtonHoverChange)->Unit(benchmark::kMicrosecond);

// The hover of a PNG button starts on its hover message (WM_MOUSEHOVER,
// called here as its timer would) and repaints its two partners as well.
class CBenchBtnPng : public CBtnPng {
public:
    using CBtnPng::OnMouseHover;
};

void BM_BtnPngHoverChange(benchmark::State& state)
{
    Page page;
    std::array<CBenchBtnPng, 3> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons[i].Create(&page.parent, CRect(10 + 60 * i, 10, 58 + 60 * i, 32), 2900 + i,
                          WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
        buttons[i].SetImages(Picture(0), Picture(1), Picture(2));
    }
    buttons[0].SetPartners(&buttons[1], &buttons[2]);
    QApplication::processEvents();
    QWidget* widget = buttons[0].GetWidget();
    bool inside = false;
    for (auto _ : state) {
        inside = !inside;
        if (inside) {
            Enter(widget);
            buttons[0].OnMouseHover(0, CPoint(5, 5));
        } else {
            Leave(widget);
        }
        for (CBtnPng& button : buttons)
            button.GetWidget()->repaint();
    }
}
BENCHMARK(BM_BtnPngHoverChange)->Unit(benchmark::kMicrosecond);

} // namespace
