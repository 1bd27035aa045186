// The gallery page "entry": a numeric field of every display mode (one
// highlighted, one showing the Russian OFF text), a shown spin, labels of
// each alignment, the preset-name edit and list buttons (closed, disabled,
// and one whose list opens once the page shows), over a dark page skin.
#include "GalleryPages.h"

#include "controls/ChEnEdit.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "platform/ui/PaintDC.h"

#include <array>

namespace {

constexpr int kMargin = 12;
constexpr int kRowHeight = 26;
constexpr int kLabelWidth = 150;
constexpr int kFieldWidth = 90;
constexpr COLORREF kSkin = RGB(34, 40, 58);
constexpr COLORREF kInk = RGB(220, 220, 220);

// One numeric field row: the caption painted to its left, display mode and unit for
// SetDisplayMode, the range, the step and offset handed to the field unchanged, and the starting
// value.
struct FieldSetup {
    const char* caption;
    int mode;
    const char* unit;
    int min, max;
    double step, offset;
    int value;
};

constexpr FieldSetup kFields[] = {
    {"0  delay ms", kNumEditMs, "", 0, 960, 0, 0, 250},
    {"1  delay cm", kNumEditCm, "", 0, 960, 0, 0, 250},
    {"2  delay inch", kNumEditInch, "", 0, 960, 0, 0, 250},
    {"4  band Hz", kNumEditInt, "", 20, 20000, 0, 0, 1000},
    {"8  crossover", kNumEditHz, "", 20, 20000, 0, 0, 80},
    {"10 gain", kNumEditGain, "", 80, 320, 0.1, 20.0, 235},
    {"11 Q", kNumEditQ, "", 0, 295, 0, 0, 40},
    {"20 time", kNumEditScaled, "s", 0, 100, 1.0, 0, 12},
    {"23 level (OFF)", kNumEditLevel, "", 0, 600, 0.1, 60.0, 0},
    {"26 level dBu", kNumEditLevelWhole, "", 0, 66, 1.0, 60.0, 50},
    {"33 mix", kNumEditPercent, "", 0, 100, 0, 0, 75},
    {"38 reversed", kNumEditReversed, "dB", 0, 66, 1.0, 0.0, 12},
};
constexpr std::size_t kFieldCount = std::size(kFields);
// Indices into kFields: row 5 ("10 gain") is highlighted, and row 3 ("4  band Hz", range 20 to
// 20000, value 1000) gets the spin.
constexpr std::size_t kHighlighted = 5;
constexpr std::size_t kSpun = 3;

// Left edge of the right column: 12 + 150 + 90 + 30 = 282, clear of the fields, which end at x
// 252.
constexpr int kRightColumn = kMargin + kLabelWidth + kFieldWidth + 30;
constexpr int kNameTop = kMargin + 3 * 34 + 10; // below the three labels
// The first list starts at 124 + 22 + 14 = 160, 14 pixels under the 22-pixel name edit.
constexpr int kListTop = kNameTop + 22 + 14;
constexpr int kListRowHeight = 30;
constexpr UINT kSelectorNormal = 763;
constexpr UINT kSelectorHover = 764;
// A private message that Make posts to the page itself to open the third list.
constexpr UINT kOpenList = WM_USER + 1;

constexpr const char* kSources[] = {"High level", "AUX", "Optical", "Bluetooth"};

struct ListSetup {
    const char* caption;
    int selected;
};

// selected indexes kSources, so "closed" shows "AUX", "disabled" shows "Optical" and "open" shows
// "High level".
constexpr ListSetup kLists[] = {{"closed", 1}, {"disabled", 2}, {"open", 0}};
constexpr std::size_t kListCount = std::size(kLists);
constexpr std::size_t kDisabledList = 1;
constexpr std::size_t kOpenedList = 2;

class CEntryPage : public CWnd {
public:
    BOOL Make()
    {
        // 24 + 150 + 90 + 20 + 260 = 544 pixels wide and 24 + 12 × 26 = 336 high, so the field
        // column sets the height.
        const int width = 2 * kMargin + kLabelWidth + kFieldWidth + 20 + 260;
        const int height = 2 * kMargin + static_cast<int>(kFieldCount) * kRowHeight;
        if (!Create(nullptr, CRect(40, 40, 40 + width, 40 + height), 0, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    "Gallery: entry"))
            return FALSE;
        g_languageRussian = 1; // the level field at 0 shows the Russian OFF text
        for (std::size_t i = 0; i < kFieldCount; ++i)
            PlaceField(i);
        m_fields[kHighlighted].SetHighlight(TRUE);
        const CRect spun = FieldRect(kSpun);
        // The spin fills 16 pixels to the right of field 3, its buddy. Range and position come
        // from that same kFields row, so the spin and the field agree.
        m_spin.Create(this, CRect(spun.right, spun.top, spun.right + 16, spun.bottom), 3100,
                      WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS);
        m_spin.SetBuddy(&m_fields[kSpun]);
        m_spin.SetRange(kFields[kSpun].min, kFields[kSpun].max);
        m_spin.SetPos(kFields[kSpun].value);
        PlaceLabelsAndName();
        for (std::size_t i = 0; i < kListCount; ++i)
            PlaceList(i);
        m_lists[kDisabledList].EnableWindow(FALSE);
        // Opened once the page shows, so the list lies over it.
        OnMessage(kOpenList, [this](WPARAM, LPARAM) {
            m_lists[kOpenedList].ShowDropList();
            return 0;
        });
        PostMessage(kOpenList);
        return TRUE;
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, kSkin);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kInk);
        // Each caption runs from the margin to 6 pixels left of its field; row 0 spans x 12 to
        // 156, y 12 to 32.
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            CRect caption = FieldRect(i);
            caption.right = caption.left - 6;
            caption.left = kMargin;
            dc.DrawText(kFields[i].caption, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        // List captions sit 10 pixels right of each 63-pixel list, from x 355 to 455.
        for (std::size_t i = 0; i < kListCount; ++i) {
            CRect caption = ListRect(i);
            caption.left = caption.right + 10;
            caption.right = caption.left + 100;
            dc.DrawText(kLists[i].caption, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
    }

private:
    // Row r starts at y 12 + 26r. Each field is 20 pixels high, leaving 6 between rows; row 3 is
    // (162, 90, 252, 110).
    static CRect FieldRect(std::size_t row)
    {
        const int top = kMargin + static_cast<int>(row) * kRowHeight;
        return CRect(kMargin + kLabelWidth, top, kMargin + kLabelWidth + kFieldWidth, top + kRowHeight - 6);
    }

    // Gives field i the ID 3000 + i and applies the row's step, offset, range, display mode and
    // value. RefreshText comes only after all of them are set.
    void PlaceField(std::size_t i)
    {
        const FieldSetup& s = kFields[i];
        CNumEdit& field = m_fields[i];
        field.Create(this, FieldRect(i), 3000 + static_cast<UINT>(i), WS_CHILD | WS_VISIBLE | ES_CENTER);
        field.SetStep(s.step);
        field.SetOffset(s.offset);
        field.SetRange(s.min, s.max);
        field.SetDisplayMode(s.mode, s.unit);
        field.SetValue(s.value);
        field.RefreshText();
    }

    // List row r starts at y 160 + 30r and is 63 by 19 pixels, so the rows sit at 160, 190 and
    // 220.
    static CRect ListRect(std::size_t row)
    {
        const int top = kListTop + static_cast<int>(row) * kListRowHeight;
        return CRect(kRightColumn, top, kRightColumn + 63, top + 19);
    }

    // List i gets ID 3400 + i and its drop list gets 3410 + i. The content is cleared before the
    // four sources are added, and the selection is set only after they exist, so each kLists index
    // falls in 0 to 3.
    void PlaceList(std::size_t i)
    {
        CComBoxBtn& list = m_lists[i];
        list.Create(this, ListRect(i), 3400 + static_cast<UINT>(i), WS_CHILD | WS_VISIBLE);
        list.SetBitmaps(kSelectorNormal, kSelectorHover);
        list.CreateDropList(this, 3410 + static_cast<UINT>(i));
        list.ResetContent();
        for (const char* source : kSources)
            list.AddString(source);
        list.SetMouseMoveNotify(TRUE);
        list.SetCurSel(kLists[i].selected);
    }

    void PlaceLabelsAndName()
    {
        const int left = kRightColumn;
        const char* const texts[] = {"Left label", "Centred label", "Right label"};
        const UINT flags[] = {0x41, 0x21, 0x81};
        const COLORREF colours[] = {RGB(255, 255, 255), RGB(0, 0, 255), RGB(0, 0, 128)};
        // Labels are 34 pixels apart and 28 high, at tops 12, 46 and 80, with font sizes 14, 16
        // and 18.
        for (int i = 0; i < 3; ++i) {
            const int top = kMargin + i * 34;
            m_labels[i].Create(this, CRect(left, top, left + 240, top + 28), 3200 + i, WS_CHILD | WS_VISIBLE);
            m_labels[i].SetText(texts[i]);
            m_labels[i].SetTextStyle("", 14 + 2 * i, colours[i], flags[i]);
        }
        // Only the third label gets its own background colour.
        m_labels[2].SetBackgroundColor(RGB(200, 200, 200));
        const int top = kNameTop;
        m_name.Create(this, CRect(left, top, left + 240, top + 22), 3300, WS_CHILD | WS_VISIBLE | WS_BORDER);
        // Caps the name at 13 characters, the length of the preset name set next.
        m_name.LimitText(13);
        m_name.SetWindowText("Моя настройка");
    }

    std::array<CNumEdit, kFieldCount> m_fields;
    CNumSpin m_spin;
    std::array<CFontStatic, 3> m_labels;
    CChEnEdit m_name;
    std::array<CComBoxBtn, kListCount> m_lists;
};

// Registers the page under "entry" during static initialisation. The factory returns null when
// Make fails.
const bool g_registered = RegisterGalleryPage("entry", [] {
    auto page = std::make_unique<CEntryPage>();
    return page->Make() ? std::unique_ptr<CWnd>(std::move(page)) : nullptr;
});

} // namespace
