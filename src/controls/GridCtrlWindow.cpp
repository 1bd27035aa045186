/*
 * Connects the grid control to its window. It registers the window class that a dialog template's
 * grid control is created as, binds a grid to that control through dialog data exchange, and
 * handles the window messages for font, cursor and system colours. Font handling derives the
 * default row height and column width from the font's text metrics. A system colour change moves
 * only the colours that still equal the old system colour. The grid owns its in-place editor, one
 * at a time.
 */
#include "controls/GridCtrl.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/WindowClass.h"

BOOL CGridCtrl::RegisterWindowClass()
{
    // What a template's control of this class is until a grid is bound to it.
    return RegisterControlClass(kWindowClass, [] {
        auto wnd = std::make_unique<CWnd>();
        wnd->SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
        return wnd;
    });
}

BOOL SubclassGridControl(CDataExchange* pDX, int nIDC, CGridCtrl& grid)
{
    // Binds only once: a later exchange finds the window already attached and skips DDX_Control.
    // The return tells the caller whether the grid now has a window.
    if (!grid.IsWindow())
        DDX_Control(pDX, nIDC, grid);
    return grid.IsWindow();
}

void CGridCtrl::PreSubclassWindow()
{
    KeepSurface(TRUE); // cells are drawn at once, outside a paint
    CFont font;
    // The stored default font is applied again through OnSetFont, so the row and column metrics
    // exist before the scroll ranges are computed from them.
    font.CreateFontIndirect(m_lfDefault);
    OnSetFont(&font, FALSE);
    UpdateScrollRanges();
}

void CGridCtrl::OnSetFont(CFont* pFont, BOOL bRedraw)
{
    CWnd::OnSetFont(pFont, bRedraw);
    LOGFONT lf;
    // A null font, or one whose LOGFONT cannot be read, leaves every cell font and every metric as
    // it was.
    if (!pFont || !pFont->GetLogFont(&lf))
        return;
    m_lfDefault = lf;
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col)
            SetItemFont(row, col, lf);
    if (CDC* pDC = GetDC()) {
        m_font.DeleteObject();
        m_font.CreateFontIndirect(m_lfDefault);
        CFont* old = pDC->SelectObject(&m_font);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        m_nMargin = pDC->GetTextExtent(" ").cx;
        pDC->SelectObject(old);
        ReleaseDC(pDC);
        // The space width is the margin on each side. For example, tmHeight 16, leading 0 and a
        // space 4 wide give rows 16 + 8 = 24 high; an average character width of 7 gives columns
        // 12 * 7 + 8 = 92 wide.
        m_nDefRowHeight = tm.tmHeight + tm.tmExternalLeading + 2 * m_nMargin;
        m_nDefColWidth = 12 * tm.tmAveCharWidth + 2 * m_nMargin;
    }
    if (IsWindow())
        Invalidate();
}

CFont* CGridCtrl::OnGetFont()
{
    return m_font.IsCreated() ? &m_font : nullptr;
}

BOOL CGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    SetCursor(LoadStandardCursor(IDC_ARROW));
    return TRUE;
}

void CGridCtrl::OnSysColorChange()
{
    // A colour follows the system only while it still equals the system colour read last time, so
    // a colour the caller set stays. ReadSysColors must run afterwards so that the next change
    // compares against the new values.
    const auto follow = [](COLORREF& color, COLORREF was, int nIndex) {
        if (color == was)
            color = GetSysColor(nIndex);
    };
    follow(m_crText, m_crSysWindowText, COLOR_WINDOWTEXT);
    follow(m_crHeaderText, m_crSysWindowText, COLOR_WINDOWTEXT);
    follow(m_crCellBk, m_crSysWindow, COLOR_WINDOW);
    follow(m_crBk, m_crSysBtnShadow, COLOR_BTNSHADOW);
    follow(m_crHeaderBk, m_crSysBtnFace, COLOR_BTNFACE);
    ReadSysColors();
}

CEdit* CGridCtrl::CreateInPlaceEditor(const CRect& rect, DWORD dwStyle, UINT nID, int, int, const std::string& text,
                                      UINT)
{
    m_inPlaceEdit = std::make_unique<CEdit>();
    // If Create fails, the editor is dropped and null is returned. Each call replaces any earlier
    // editor.
    if (!m_inPlaceEdit->Create(this, rect, nID, dwStyle | WS_CHILD, text))
        m_inPlaceEdit.reset();
    return m_inPlaceEdit.get();
}
