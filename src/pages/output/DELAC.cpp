/*
 * Runs the delay-unit radio group. The constructor maps each unit button's command to a handler
 * that checks that unit and posts its code to the parent. ApplyLanguage sets each button's
 * pictures from a per-unit table, and Enter and Escape go through CGainDlg's shared handler.
 */
#include "pages/output/DELAC.h"

#include "pages/output/GainDlg.h"
#include "app/WindowMessages.h"
#include "platform/ui/PaintDC.h"

#include <array>

namespace {

constexpr UINT kBackground = 857;

// Per unit code 1..3: its button and the first of its normal, hover and
// pressed pictures in each language (the checked looks are the pressed one).
struct Unit {
    UINT id;
    UINT russian;
    UINT english;
};
// Table order is unit code order, 1 milliseconds, 2 centimetres, 3 inches, the same order
// UnitButton uses.
constexpr std::array<Unit, 3> kUnits = {{
    {CDELAC::IDC_MS, 867, 870},
    {CDELAC::IDC_CM, 864, 861},
    {CDELAC::IDC_INCH, 873, 876},
}};

} // namespace

CDELAC::CDELAC(CWnd* pParent) : CDialog(IDD, pParent)
{
    for (int unit = 1; unit <= 3; ++unit)
        OnCommand(kUnits[static_cast<std::size_t>(unit - 1)].id, [this, unit] {
            CheckUnit(unit);
            // wParam is this panel's own control id from GetDlgCtrlID and lParam the unit code;
            // nothing is posted when there is no parent.
            if (CWnd* parent = GetParent())
                parent->PostMessage(WM_DELAY_UNIT_SELECTED, GetDlgCtrlID(), unit);
        });
}

void CDELAC::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MS, m_btnUnitMs);
    DDX_Control(pDX, IDC_INCH, m_btnUnitInch);
    DDX_Control(pDX, IDC_CM, m_btnUnitCm);
}

BOOL CDELAC::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bmpBack.LoadBitmap(kBackground);
    return TRUE;
}

CBitButton& CDELAC::UnitButton(int unit)
{
    // Any unit other than 1 or 2 yields the inch button.
    return unit == 1 ? m_btnUnitMs : unit == 2 ? m_btnUnitCm : m_btnUnitInch;
}

void CDELAC::CheckUnit(int unit)
{
    for (int u = 1; u <= 3; ++u)
        UnitButton(u).SetCheck(u == unit ? 1 : 0);
}

void CDELAC::ApplyLanguage(int russian)
{
    for (int unit = 1; unit <= 3; ++unit) {
        const Unit& u = kUnits[static_cast<std::size_t>(unit - 1)];
        const UINT first = russian ? u.russian : u.english;
        // The pressed picture also serves every checked look; for example, English milliseconds
        // uses 870, 871 and 872.
        UnitButton(unit).SetBitmaps(first, first + 1, first + 2, first + 2, first + 2, first + 2);
    }
}

BOOL CDELAC::PreTranslateMessage(MSG* pMsg)
{
    return CGainDlg::TakeEnterAndEscape(*this, pMsg) || CDialog::PreTranslateMessage(pMsg);
}

void CDELAC::OnPaint()
{
    CPaintDC dc(this);
    dc.DrawImage(m_bmpBack.Image(), 0, 0);
}
