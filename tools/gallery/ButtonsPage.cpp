// The gallery page "buttons": the skinned buttons in each of their looks.
// Bitmap state buttons (with the main view's disabled text field and a
// picture id that names no picture), picture buttons with their on and off
// sets (hover pictures are larger, so the button grows), and PNG buttons
// blended over a striped pattern, with one hovered button's partners. Hover
// and pressed looks are set by mouse events sent to the buttons.
#include "GalleryPages.h"

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/XPButton.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SysColors.h"
#include "shell/SharedResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Layout in pixels: the window is 2*12 + 9*110 = 1014 wide and 2*12 + 3*96 = 312 tall inside its
// frame. Each row reserves kCaption pixels above its buttons for the row title.
constexpr int kMargin = 12;
constexpr int kCell = 110;
constexpr int kRowHeight = 96;
constexpr int kCaption = 22;
constexpr int kColumns = 9;
constexpr COLORREF kInk = RGB(20, 20, 20);

// Demo pictures, registered by id while the page exists.
enum : UINT {
    // The ids are consecutive, so UnregisterDemoPictures can loop from kBitNormal to
    // kPngCheckedPressed; kBitMissing lies in that range but is never given a picture.
    kBitNormal = 62001,
    kBitHover,
    kBitPressed,
    kBitChecked,
    kBitCheckedHover,
    kBitCheckedPressed,
    kBitDisabled,
    kBitField,
    kBitMissing, // names no picture
    kXpOnNormal,
    kXpOnHover,
    kXpOnDown,
    kXpOffNormal,
    kXpOffHover,
    kXpOffDown,
    kPngNormal,
    kPngHover,
    kPngPressed,
    kPngChecked,
    kPngCheckedHover,
    kPngCheckedPressed,
};

// A rounded face, lit from above, with an optional caption of its own.
QImage Face(int w, int h, QColor top, QColor bottom, QColor rim, const char* caption = nullptr, bool inset = false)
{
    // RGB32 has no alpha, so the corners outside the rounded rectangle keep the dark fill.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(48, 52, 60));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, h);
    // inset swaps the gradient ends and moves the caption down 1 px, which gives the pressed look.
    fill.setColorAt(0, inset ? bottom : top);
    fill.setColorAt(1, inset ? top : bottom);
    p.setBrush(fill);
    p.setPen(QPen(rim, 2));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 5, 5);
    if (caption) {
        p.setPen(Qt::white);
        QFont font("Arial");
        // The text is half the face's height: a 24-pixel face gets 12-pixel text.
        font.setPixelSize(h / 2);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, inset ? 1 : 0, w, h), Qt::AlignCenter, caption);
    }
    return image;
}

// A round speaker place whose light fades out to a transparent edge.
QImage Spot(QColor colour, bool ring, bool pressed)
{
    constexpr int kSize = 40;
    // ARGB32 on a transparent fill keeps the edges see-through, so the striped pattern shows
    // around the spot.
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(kSize / 2.0, kSize / 2.0, kSize / 2.0);
    glow.setColorAt(0, colour);
    // A press moves the middle stop inward from 0.6 to 0.4, so the light fades sooner.
    glow.setColorAt(pressed ? 0.4 : 0.6, QColor(colour.red(), colour.green(), colour.blue(), 170));
    glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setBrush(glow);
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, kSize, kSize);
    if (ring) {
        p.setPen(QPen(QColor(255, 255, 255, 220), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5, 5, kSize - 10, kSize - 10));
    }
    return image;
}

void RegisterDemoPictures()
{
    const QColor rim(20, 22, 26), lit(255, 210, 90);
    const std::vector<std::pair<UINT, QImage>> pictures = {
        {kBitNormal, Face(84, 26, QColor(200, 204, 212), QColor(140, 146, 158), rim)},
        {kBitHover, Face(84, 26, QColor(225, 232, 245), QColor(160, 172, 196), QColor(70, 130, 230))},
        {kBitPressed, Face(84, 26, QColor(200, 204, 212), QColor(120, 126, 138), rim, nullptr, true)},
        {kBitChecked, Face(84, 26, QColor(255, 196, 90), QColor(214, 130, 30), rim)},
        {kBitCheckedHover, Face(84, 26, QColor(255, 220, 140), QColor(230, 150, 50), QColor(70, 130, 230))},
        {kBitCheckedPressed, Face(84, 26, QColor(255, 196, 90), QColor(180, 104, 20), rim, nullptr, true)},
        {kBitDisabled, Face(84, 26, QColor(150, 150, 150), QColor(130, 130, 130), QColor(110, 110, 110))},
        {kBitField, Face(100, 22, QColor(40, 44, 52), QColor(30, 32, 38), QColor(90, 96, 110))},
        {kXpOnNormal, Face(60, 24, QColor(90, 200, 110), QColor(30, 130, 50), rim, "ON")},
        {kXpOnHover, Face(66, 28, QColor(130, 230, 150), QColor(40, 160, 70), lit, "ON")},
        {kXpOnDown, Face(60, 24, QColor(90, 200, 110), QColor(20, 100, 40), rim, "ON", true)},
        {kXpOffNormal, Face(60, 24, QColor(190, 80, 80), QColor(120, 30, 30), rim, "OFF")},
        {kXpOffHover, Face(66, 28, QColor(230, 120, 120), QColor(150, 40, 40), lit, "OFF")},
        {kXpOffDown, Face(60, 24, QColor(190, 80, 80), QColor(100, 20, 20), rim, "OFF", true)},
        {kPngNormal, Spot(QColor(90, 150, 255), false, false)},
        {kPngHover, Spot(QColor(130, 190, 255), true, false)},
        {kPngPressed, Spot(QColor(60, 110, 220), true, true)},
        {kPngChecked, Spot(QColor(255, 160, 40), false, false)},
        {kPngCheckedHover, Spot(QColor(255, 200, 90), true, false)},
        {kPngCheckedPressed, Spot(QColor(230, 120, 20), true, true)},
    };
    for (const auto& [id, image] : pictures)
        RegisterPicture(id, image);
}

void UnregisterDemoPictures()
{
    // Each id in the range is set to an empty image, so no demo picture outlives the page.
    for (UINT id = kBitNormal; id <= kPngCheckedPressed; ++id)
        RegisterPicture(id, QImage());
}

// A look to put a button into: checked, hovered, pressed, enabled.
struct Look {
    const char* caption;
    int check;
    bool hover;
    bool pressed;
    bool enabled = true;
};

// The order here sets the column order of rows 0 and 2 and the index into m_bit and m_png;
// kLookCount (7) sizes those arrays.
constexpr Look kLooks[] = {
    {"normal", 0, false, false},       {"hover", 0, true, false},          {"pressed", 0, true, true},
    {"checked", 1, false, false},      {"checked hover", 1, true, false},  {"checked pressed", 1, true, true},
    {"disabled", 0, false, false, false},
};
constexpr int kLookCount = static_cast<int>(std::size(kLooks));

void SendMouse(CWnd& wnd, QEvent::Type type, Qt::MouseButtons buttons)
{
    QWidget* widget = wnd.GetWidget();
    // Events land at (4,4), inside every button. A move carries NoButton as the acting button; a
    // press carries LeftButton.
    const QPoint at(4, 4);
    QMouseEvent e(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

// Runs the event loop a little, so that hover timers fire.
void Settle()
{
    QElapsedTimer timer;
    timer.start();
    // Processes events for about 40 ms in slices of up to 5 ms.
    while (timer.elapsed() < 40)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

class CButtonsPage : public CWnd {
public:
    // Clears the demo ids so that no picture stays registered after the page closes.
    ~CButtonsPage() override { UnregisterDemoPictures(); }

    BOOL Make()
    {
        // The pictures must exist before the buttons below are given their ids.
        RegisterDemoPictures();
        if (!Create(nullptr, CRect(40, 40, 40 + 2 * kMargin + kColumns * kCell, 40 + 2 * kMargin + 3 * kRowHeight), 0,
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, "Gallery: buttons"))
            return FALSE;
        SetBackgroundColor(RGB(214, 218, 226));
        MakeBitButtons();
        MakeXPButtons();
        MakePngButtons();
        // Hover first (a press takes the mouse), then the presses.
        for (const Demo& demo : m_demos)
            if (demo.look->hover && !demo.look->pressed)
                SendMouse(*demo.button, QEvent::MouseMove, Qt::NoButton);
        // Only the middle partnered button gets the mouse; its partners' hover look must come from
        // the partnering itself.
        SendMouse(m_partnered[1], QEvent::MouseMove, Qt::NoButton);
        Settle();
        for (const Demo& demo : m_demos)
            if (demo.look->pressed) {
                // Each pressed look is hovered and settled first, so the button is in its hover
                // state when the press arrives.
                SendMouse(*demo.button, QEvent::MouseMove, Qt::NoButton);
                Settle();
                SendMouse(*demo.button, QEvent::MouseButtonPress, Qt::LeftButton);
                ReleaseCapture(); // the pressed look stays until the button goes up
            }
        return TRUE;
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        dc.SelectObject(&g_fontArial14);
        dc.SetBkMode(TRANSPARENT);
        // The pattern the PNG buttons are blended over.
        const CRect pattern(kMargin, Top(2) - 6, kMargin + kColumns * kCell, Top(2) + 52);
        for (int x = pattern.left; x < pattern.right; x += 12)
            dc.FillSolidRect(x, pattern.top, 6, pattern.Height(), RGB(60, 64, 80));
        dc.SetTextColor(kInk);
        for (const Label& label : m_labels) {
            // Copied because DrawText takes a non-const rectangle.
            CRect r = label.rect;
            dc.DrawText(label.text, &r, DT_CENTER | DT_TOP | DT_SINGLELINE);
        }
        const char* const rows[] = {"CBitButton", "CXPButton (on, then off)", "CBtnPng over a pattern"};
        for (int row = 0; row < 3; ++row) {
            // The row title fills the kCaption band above the row, ending 4 px above the buttons.
            CRect r(kMargin, Top(row) - kCaption, kMargin + kColumns * kCell, Top(row) - 4);
            dc.DrawText(rows[row], &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
    }

private:
    struct Demo {
        CWnd* button;
        const Look* look;
    };
    struct Label {
        CRect rect;
        std::string text;
    };

    // For example, Top(2) = 12 + 22 + 2*96 = 226.
    static int Top(int row) { return kMargin + kCaption + row * kRowHeight; }
    static CRect Cell(int row, int column, int width = 84, int height = 26)
    {
        // Centres the width in its column: column 3 with width 40 gives left = 12 + 330 + 35 =
        // 377.
        const int left = kMargin + column * kCell + (kCell - width) / 2;
        return {left, Top(row), left + width, Top(row) + height};
    }
    void Caption(int row, int column, std::string text)
    {
        const int left = kMargin + column * kCell;
        // Captions sit 50 to 68 px below the row top, under the tallest (40-pixel) buttons.
        m_labels.push_back({CRect(left, Top(row) + 50, left + kCell, Top(row) + 68), std::move(text)});
    }
    // The button made, put into a look.
    void Place(CWnd& button, const Look& look)
    {
        // Only looks with hover are recorded, and every pressed look also has hover, so Make's two
        // loops reach both kinds. The pointer to look stays valid because kLooks and kXpLooks are
        // static.
        button.EnableWindow(look.enabled);
        if (look.hover)
            m_demos.push_back({&button, &look});
    }

    void MakeBitButtons()
    {
        for (int i = 0; i < kLookCount; ++i) {
            CBitButton& button = m_bit[i];
            // Control ids are 2000+i here, 3000+i and 4000+i in the other rows, so no two buttons
            // share one.
            button.Create(this, Cell(0, i), 2000 + i, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, "Text");
            button.SetFont(&g_fontArial14);
            button.SetBitmaps(kBitNormal, kBitHover, kBitPressed, kBitChecked, kBitCheckedHover, kBitCheckedPressed);
            button.SetDisabledBitmaps(kBitDisabled, kBitDisabled);
            button.SetDisabledTextColor(RGB(90, 90, 90));
            button.SetCheck(kLooks[i].check);
            Place(button, kLooks[i]);
            Caption(0, i, kLooks[i].caption);
        }
        // The main view's text field: permanently disabled, white text from the left.
        m_field.Create(this, Cell(0, 7, 100, 22), 2100, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, "Preset 3");
        // Only disabled pictures are set, since the field is never enabled.
        m_field.SetDisabledBitmaps(kBitField, kBitField);
        m_field.SetDisabledTextColor(RGB(255, 255, 255));
        m_field.SetDisabledFont(&g_fontArial14);
        m_field.SetDisabledTextFormat(DT_LEFT);
        m_field.SetDisabledTextIndent(10);
        m_field.EnableWindow(FALSE);
        Caption(0, 7, "text field");
        m_missing.Create(this, Cell(0, 8, 84, 26), 2101, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, "No picture");
        m_missing.SetFont(&g_fontArial14);
        // kBitMissing is never registered, so every state points at an id with no picture.
        m_missing.SetBitmaps(kBitMissing, kBitMissing, kBitMissing);
        Caption(0, 8, "id names none");
    }

    void MakeXPButtons()
    {
        // Normal, hover and pressed of the on set, then of the off set.
        static constexpr Look kXpLooks[] = {
            {"on", 1, false, false},  {"on hover", 1, true, false},  {"on pressed", 1, true, true},
            {"off", 0, false, false}, {"off hover", 0, true, false}, {"off pressed", 0, true, true},
            {"off, disabled", 0, false, false, false},
        };
        // Seven looks, matching the size of m_xp.
        for (int i = 0; i < static_cast<int>(std::size(kXpLooks)); ++i) {
            CXPButton& button = m_xp[i];
            button.Create(this, Cell(1, i, 60, 24), 3000 + i, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW);
            button.SetBitmaps(kXpOnNormal, kXpOnHover, kXpOnDown, kXpOffNormal, kXpOffHover, kXpOffDown);
            button.SetCheck(kXpLooks[i].check);
            Place(button, kXpLooks[i]);
            Caption(1, i, kXpLooks[i].caption);
        }
        // No SetBitmaps call: this button shows the look it has without pictures.
        m_xpFresh.Create(this, Cell(1, 7, 60, 24), 3100, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW);
        Caption(1, 7, "no pictures");
    }

    void MakePngButtons()
    {
        for (int i = 0; i < kLookCount; ++i) {
            CBtnPng& button = m_png[i];
            MakePng(button, Cell(2, i, 40, 40), 4000 + i);
            button.SetCheck(kLooks[i].check);
            Place(button, kLooks[i]);
            Caption(2, i, kLooks[i].caption);
        }
        // The middle one hovered: its partners show the hover look too.
        for (int i = 0; i < 3; ++i) {
            CRect r = Cell(2, 7, 40, 40);
            // The offsets are -46 + 46*i + 55, that is 9, 55 and 101 px. From column 7's centred
            // left of 817 this gives 826, 872 and 918: three 40-pixel buttons with 6-pixel gaps,
            // the last running into column 8.
            r.OffsetRect(-46 + 46 * i + kCell / 2, 0);
            MakePng(m_partnered[i], r, 4100 + i);
        }
        // Only the middle button has partners; the outer two have none of their own.
        m_partnered[1].SetPartners(&m_partnered[0], &m_partnered[2]);
        // This label spans two columns because the partnered buttons run into column 8.
        const int left = kMargin + 7 * kCell;
        m_labels.push_back({CRect(left, Top(2) + 50, left + 2 * kCell, Top(2) + 68), "the middle one's partners"});
    }

    void MakePng(CBtnPng& button, const CRect& rect, UINT id)
    {
        button.Create(this, rect, id, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
        button.SetImages(kPngNormal, kPngHover, kPngPressed);
        button.SetCheckedImages(kPngChecked, kPngCheckedHover, kPngCheckedPressed);
    }

    std::array<CBitButton, kLookCount> m_bit;
    CBitButton m_field;
    CBitButton m_missing;
    std::array<CXPButton, 7> m_xp;
    CXPButton m_xpFresh;
    std::array<CBtnPng, kLookCount> m_png;
    std::array<CBtnPng, 3> m_partnered;
    // Holds raw pointers into the button members of this page, so it is valid only while the page
    // exists.
    std::vector<Demo> m_demos;
    std::vector<Label> m_labels;
};

// Registered during static initialisation; a page whose Make fails is returned as nullptr.
const bool g_registered = RegisterGalleryPage("buttons", [] {
    auto page = std::make_unique<CButtonsPage>();
    return page->Make() ? std::unique_ptr<CWnd>(std::move(page)) : nullptr;
});

} // namespace
