// The gallery page "grid": the machine-preset list as the preset dialog builds
// it, at its template size, with six names (one too long for its cell, one
// Cyrillic, one empty) and the focus on row 3; beside it a 40 x 8 grid
// scrolled so both bars show.
#include "GalleryPages.h"

#include "controls/ComboGridCtrl.h"
#include "model/DataDefine.h"
#include "platform/core/CodePage.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/PaintDC.h"
#include "shell/ProgramDlg.h"
#include "shell/SharedResources.h"

#include <cstring>
#include <string>

namespace {

constexpr int kMargin = 12;
constexpr COLORREF kBackground = RGB(227, 228, 238);
constexpr int kLongName = 2;

// Slots count from 1, so slot 1 writes g_presetSlots[0]. The name field is zeroed first and takes
// at most NAME_SIZE - 1 bytes of the device-encoded text, so a zero byte always ends it. An empty
// name leaves the field all zero.
void SetSlotName(int slot, const std::string& utf8)
{
    uint8_t* name = g_presetSlots[static_cast<std::size_t>(slot - 1)].data() + NAME_OFFSET;
    std::memset(name, 0, NAME_SIZE);
    const std::string bytes = Utf8ToDevice(utf8).substr(0, NAME_SIZE - 1);
    std::memcpy(name, bytes.data(), bytes.size());
}

class CGridPage : public CWnd {
public:
    BOOL Make()
    {
        // The list's size in template 170: 201 x 92 dialog units of Arial 9.
        const CRect list = MapDialogRect(CRect(0, 0, 201, 92), GetDialogBaseUnits("Arial", 9));
        // The second grid takes the list's height and a fixed width of 260 pixels.
        const CRect wide(0, 0, 260, list.Height());
        // The width is three margins plus both grids; the height is two margins plus their shared
        // height.
        const int width = 3 * kMargin + list.Width() + wide.Width();
        const int height = 2 * kMargin + list.Height();
        if (!Create(nullptr, CRect(40, 40, 40 + width, 40 + height), 0, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    "Gallery: grid"))
            return FALSE;
        MakePresetList(CRect(kMargin, kMargin, kMargin + list.Width(), kMargin + list.Height()));
        const int left = 2 * kMargin + list.Width();
        MakeWideGrid(CRect(left, kMargin, left + wide.Width(), kMargin + wide.Height()));
        return TRUE;
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, kBackground);
    }

private:
    void MakePresetList(const CRect& rect)
    {
        const char* const names[] = {"Rock", "Highway", "Лето в городе", "Night drive", "", "Live"};
        for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
            SetSlotName(slot, names[slot - 1]);
        m_presets.Create(this, rect, CProgramDlg::IDC_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
        // The preset dialog's own static helpers set up and fill the list, so it looks the way
        // that dialog builds it.
        CProgramDlg::InitGrid(m_presets);
        CProgramDlg::ShowSlotNames(m_presets);
        m_presets.SetFocusCell(1, 1);
        // The header text and the long name are set after ShowSlotNames, so they replace what it
        // wrote into those cells.
        m_presets.SetItemText(0, 1, "Preset");
        // A cell holds more than a slot's 15 bytes: this one ends in an ellipsis.
        m_presets.SetItemText(kLongName, 1, "Highway at night with the windows down");
        // Selects just the one cell at row 3, column 1, then moves the focus there.
        m_presets.SelectRange(3, 1, 3, 1, FALSE);
        m_presets.SetFocusCell(3, 1);
    }

    void MakeWideGrid(const CRect& rect)
    {
        m_wide.Create(this, rect, 2725, WS_CHILD | WS_VISIBLE);
        m_wide.SetFont(&g_fontArial16, FALSE);
        // 40 rows and 8 columns, counting the fixed header row and the fixed number column.
        m_wide.SetRowCount(40);
        m_wide.SetColumnCount(8);
        m_wide.SetFixedRowCount(1);
        m_wide.SetFixedColumnCount(1);
        m_wide.SetColumnWidth(0, 40);
        // Columns 1 to 7 are 60 wide and headed A to G (column 1 gets 'A' + 0). Their 40 + 7*60 =
        // 460 pixels exceed the grid's 260-pixel width.
        for (int col = 1; col < 8; ++col) {
            m_wide.SetColumnWidth(col, 60);
            m_wide.SetItemText(0, col, std::string(1, static_cast<char>('A' + col - 1)));
        }
        m_wide.UpdateScrollRanges();
        for (int row = 1; row < 40; ++row) {
            // Column 0 holds the row number and each other cell holds row times column, so the
            // focused cell (8, 3) shows 24.
            m_wide.SetItemText(row, 0, std::to_string(row));
            for (int col = 1; col < 8; ++col)
                m_wide.SetItemText(row, col, std::to_string(row * col));
        }
        // Scrolls five lines down and one column right with scroll messages, after the ranges were
        // updated.
        for (int i = 0; i < 5; ++i)
            m_wide.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        m_wide.SendMessage(WM_HSCROLL, SB_LINERIGHT);
        m_wide.SetFocusCell(8, 3);
    }

    CComboGridCtrl m_presets;
    CGridCtrl m_wide;
};

const bool g_registered = RegisterGalleryPage("grid", [] {
    auto page = std::make_unique<CGridPage>();
    return page->Make() ? std::unique_ptr<CWnd>(std::move(page)) : nullptr;
});

} // namespace
