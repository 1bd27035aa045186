#pragma once
// A window that shows a table of text cells: fixed (header) rows at the top
// and fixed columns at the left that never scroll, normal cells that do, one
// focus cell and a selection, and the machine-preset popup menu.
//
// The class spans several files: GridCtrlData.cpp holds the cells, counts,
// sizes and settings; GridCtrlSelection.cpp the focus, the selection and
// copying; GridCtrlView.cpp where cells lie in the window and scrolling;
// GridCtrlPaint.cpp the painting; GridCtrlWindow.cpp the window class, the
// binding to a dialog, the font, the cursor and the system colours;
// GridCtrlKeys.cpp the keyboard and GridCtrlMouse.cpp the mouse.
//
// Rows and columns are 0-based and the fixed ones count among them. Counts
// above 65535 are refused, so every cell has its own selection key. A cell
// rectangle is inclusive: right = left + width - 1, bottom = top + height - 1.
#include "controls/GridCell.h"
#include "controls/GridCellMap.h"
#include "controls/GridCellNotify.h"
#include "controls/GridCellRange.h"
#include "controls/GridCellRef.h"
#include "controls/GridItemInfo.h"
#include "controls/GridRow.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Font.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct CDataExchange;

// Commands of the machine-preset popup menu.
inline constexpr UINT ID_GRID_LOAD_PRESET = 714;
inline constexpr UINT ID_GRID_SAVE_PRESET = 713;
inline constexpr UINT ID_GRID_DELETE_PRESET = 715;

class CGridCtrl : public CWnd {
public:
    static constexpr int kMaxCount = 65535;
    static constexpr const char* kWindowClass = "MFCGridCtrl";

    // Registers the window class of dialog templates once; TRUE when it is registered.
    static BOOL RegisterWindowClass();

    CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl() override;

    // ---- counts and sizes
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    // FALSE for a negative count or one above kMaxCount.
    BOOL SetRowCount(int nRows);
    BOOL SetColumnCount(int nCols);
    BOOL SetFixedRowCount(int nFixedRows);
    BOOL SetFixedColumnCount(int nFixedCols);
    // -1 outside the grid.
    int GetRowHeight(int nRow) const;
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int nWidth);
    int GetHeaderRowsHeight() const;
    int GetHeaderColumnsWidth() const;
    int GetTotalHeight() const;
    int GetTotalWidth() const;

    // ---- cells
    CGridCell* GetCell(int nRow, int nCol) const;
    BOOL IsValid(int nRow, int nCol) const;
    BOOL IsValid(const CGridCellRef& cell) const { return IsValid(cell.row, cell.col); }
    BOOL IsValid(const CGridCellRange& range) const;
    UINT GetItemState(int nRow, int nCol) const;
    // Keeps the selected-cell map in step with GRID_STATE_SELECTED.
    BOOL SetItemState(int nRow, int nCol, UINT state);
    UINT GetItemFormat(int nRow, int nCol) const;
    BOOL SetItemFont(int nRow, int nCol, const LOGFONT& lf);
    // The grid's default font when there is no cell.
    const LOGFONT* GetItemFont(int nRow, int nCol) const;
    // Fills the parts of item that its mask names; FALSE (item unchanged) when
    // there is no cell at its row and column.
    BOOL GetItem(CGridItemInfo& item) const;
    // Clears the selection and the focus and removes every row and column.
    BOOL DeleteAllItems();

    // ---- colours and flags; none of the setters repaints
    COLORREF GetTextColor() const { return m_crText; }
    void SetTextColor(COLORREF color) { m_crText = color; }
    COLORREF GetCellBkColor() const { return m_crCellBk; }
    void SetCellBkColor(COLORREF color) { m_crCellBk = color; }
    COLORREF GetBkColor() const { return m_crBk; }
    void SetBkColor(COLORREF color) { m_crBk = color; }
    COLORREF GetHeaderTextColor() const { return m_crHeaderText; }
    void SetHeaderTextColor(COLORREF color) { m_crHeaderText = color; }
    COLORREF GetHeaderBkColor() const { return m_crHeaderBk; }
    void SetHeaderBkColor(COLORREF color) { m_crHeaderBk = color; }
    COLORREF GetGridLineColor() const { return m_crGridLines; }
    void SetGridLineColor(COLORREF color) { m_crGridLines = color; }
    BOOL IsEditable() const { return m_bEditable; }
    // Re-marks the focus cell.
    void SetEditable(BOOL bEditable);
    BOOL GetSingleSelection() const { return m_bSingleSelection; }
    void SetSingleSelection(BOOL bSingle) { m_bSingleSelection = bSingle; }

    // ---- focus and selection
    // WM_NOTIFY with a GRIDCELLNOTIFY to the owner; 0 when either window is missing.
    LRESULT SendNotifyToOwner(int nRow, int nCol, UINT code);
    // Both return the previous focus cell.
    CGridCellRef SetFocusCell(int nRow, int nCol) { return SetFocusCellById(CGridCellRef(nRow, nCol)); }
    CGridCellRef SetFocusCellById(const CGridCellRef& cell);
    CGridCellRef GetFocusCell() const { return m_cellFocus; }
    // The cell the preset menu was last opened on; (-1, -1) before the first.
    CGridCellRef GetRightClickedCell() const { return m_cellRightClicked; }
    // Selects the range (and, unless single selection is on, the previous
    // selection kept in m_prevSelectedCells); an invalid range selects nothing.
    void SelectRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bRepaintNow);
    void ClearSelection();
    // Invalid when nothing is selected.
    CGridCellRange GetSelectionBounds() const;
    // By the mouse mode: whole rows, a rectangle of cells, or nothing.
    void ExtendSelection(const CGridCellRef& cell);
    void SelectAll();
    void SelectRows(const CGridCellRef& cell);
    void SelectCells(const CGridCellRef& cell);

    // ---- where cells lie in the window
    CGridCellRef GetFirstScrolledCell() const;
    // The cell under a client point; -1 in each coordinate that hits no cell.
    CGridCellRef HitTestCell(const CPoint& point, BOOL bAllowFixed = TRUE) const;
    // Non-fixed cells at least partly in the client area; pRect gets the area they take.
    CGridCellRange GetShownCellRange(CRect* pRect = nullptr) const;
    CGridCellRange GetWhollyShownCellRange() const;
    BOOL GetCellTopLeft(int nRow, int nCol, CPoint* pPoint) const;
    BOOL GetCellRect(int nRow, int nCol, CRect* pRect) const;
    BOOL IsCellVisible(int nRow, int nCol) const;
    BOOL InvalidateCellRect(const CGridCellRef& cell);
    // Draws one cell at once on pDC, or through a client DC on the kept surface.
    BOOL RedrawCell(int nRow, int nCol, CDC* pDC = nullptr);
    void UpdateScrollRanges();
    // Scrolls by rows and columns until the cell is in view.
    void EnsureVisible(int nRow, int nCol);
    // The bar's position (SB_HORZ 0, SB_VERT 1), or its thumb-track position; 0 when it cannot be read.
    int GetScrollPosition(int nBar, BOOL bThumbTrack = FALSE) const;
    // The previous position.
    int SetScrollPosition(int nBar, int nPos, BOOL bRedraw = TRUE);

    // ---- virtual operations
    // FALSE when there is no cell; repaints the whole grid.
    virtual BOOL SetItemText(int nRow, int nCol, const std::string& text);
    // Empty outside the grid.
    virtual std::string GetItemText(int nRow, int nCol) const;
    // The selected cells as text: a line per row of the selection's bounds,
    // cells by tabs, a space for an empty selected cell; none when nothing is selected.
    virtual std::optional<std::string> BuildCopyData() const;
    virtual void OnEditCut() {}
    virtual void OnEditCopy();
    virtual void OnEditPaste() {}
    virtual void OnEditSelectAll() { SelectAll(); }
    // Cells are never edited in place: brings the cell into view.
    virtual void BeginCellEdit(int nRow, int nCol, UINT nChar);
    // A plain edit over the cell, holding the text; the grid owns it. Nothing
    // calls it while the grid is not editable.
    virtual CEdit* CreateInPlaceEditor(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                                       const std::string& text, UINT nFirstChar);

    // Arrows and characters, and Tab unless Ctrl is down.
    UINT OnGetDlgCode() override;

protected:
    // What the current mouse or keyboard gesture does.
    enum MouseMode { MOUSE_NOTHING = 0, MOUSE_SELECT_ROW = 3, MOUSE_SELECT_CELLS = 4, MOUSE_PREPARE_EDIT = 10 };

    // Sets the scroll ranges again; a bar showing or hiding resizes the client area.
    void OnSize(UINT nType, int cx, int cy) override;
    // Keeps the surface (cells are drawn outside a paint), takes the default
    // font's sizes and sets the scroll ranges.
    void PreSubclassWindow() override;
    // Gives every cell the font and takes the new default sizes from it;
    // rows and columns that exist keep theirs.
    void OnSetFont(CFont* pFont, BOOL bRedraw) override;
    // The grid's font; null before the first.
    CFont* OnGetFont();
    // The arrow over the client area.
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // Colours still at the system colour they were set from follow the new one.
    void OnSysColorChange();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    // The preset menu on a row of cells.
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    // Posts scroll steps to itself; at most as many as the grid has rows.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    // No hover, drag selection or resizing.
    void OnMouseMove(UINT, CPoint) override {}
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // Paints the part of the grid inside the DC's clip box.
    virtual void OnDraw(CDC* pDC);
    // Both FALSE when there is no cell; bErase is ignored (the background is always painted).
    virtual BOOL DrawHeaderCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bErase);
    virtual BOOL DrawCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bErase);
    // Fills the background areas inside the DC's clip box: fixed, cells, outside the cells.
    void EraseBkgnd(CDC* pDC);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

    // A new cell takes the format of the cell above it and the default font.
    virtual std::unique_ptr<CGridCell> CreateCell(int nRow, int nCol);
    // Unselects and empties a cell that is about to be deleted.
    virtual void DestroyCell(CGridCell& cell, int nRow, int nCol);

    COLORREF m_crText = 0;
    COLORREF m_crCellBk = 0;
    COLORREF m_crBk = 0;
    COLORREF m_crHeaderText = 0;
    COLORREF m_crHeaderBk = 0;
    COLORREF m_crGridLines = RGB(192, 192, 192);
    COLORREF m_crSysWindowText = 0;
    COLORREF m_crSysWindow = 0;
    COLORREF m_crSysBtnFace = 0;
    COLORREF m_crSysBtnShadow = 0;
    int m_gridLineMode = 3; // 0 none, 1 horizontal, 2 vertical, 3 both
    BOOL m_bEditable = TRUE;
    BOOL m_bSingleSelection = FALSE;
    CMenu m_presetMenu;
    int m_nRows = 0;
    int m_nFixedRows = 0;
    int m_nCols = 0;
    int m_nFixedCols = 0;
    std::vector<int> m_rowHeights;
    std::vector<int> m_colWidths;
    int m_nMargin = 0;
    int m_nDefColWidth = 30;
    int m_nDefRowHeight = 10;
    int m_nVScrollRange = 0;
    int m_nHScrollRange = 0;
    LOGFONT m_lfDefault;
    CFont m_font;
    std::vector<std::unique_ptr<CGridRow>> m_rows;
    int m_nMouseMode = MOUSE_NOTHING;
    CGridCellRef m_cellLeftClickDown;
    CGridCellRef m_cellSelectionStart;
    CGridCellRef m_cellRightClicked;
    CGridCellRef m_cellFocus;
    int m_nWheelScrollLines = 3;
    CGridCellMap m_selectedCells;
    CGridCellMap m_prevSelectedCells;
    std::unique_ptr<CEdit> m_inPlaceEdit;

private:
    // Sum of sizes[first .. end - 1], at most INT_MAX.
    static int SumSizes(const std::vector<int>& sizes, int first, int end);
    void ReadSysColors();
    static int ReadWheelScrollLines();
    void BuildPresetMenu();
    // The key's next focus cell; wrapped tells a Tab that changed rows.
    CGridCellRef NextCellForKey(UINT nChar, bool shift, bool& wrapped);
    // The row after Page Up or Page Down scrolled the view.
    int RowAfterPage(UINT nSBCode, int row);
    // The one step more that a key move off the view scrolls after EnsureVisible.
    void ScrollPastForKey(UINT nChar, bool shift, bool wrapped);
    void ClearFocusCellText();
    void ShowPresetMenu(const CGridCellRef& cell);
    // Repaints a cell that gains or loses the focus, and the header cells of
    // its column and of its row where they are not those of other.
    void RedrawFocusCell(const CGridCellRef& cell, const CGridCellRef& other);
    // Unselects and empties the cells of rows firstRow .. endRow - 1 and
    // columns firstCol .. endCol - 1 before they are deleted.
    void DestroyCells(int firstRow, int endRow, int firstCol, int endCol);
    // Scroll ranges and a repaint after the row or column count changed.
    void ShowNewCounts();
    // Rows and columns share the rule: the grid grows to n; a focus that falls
    // among the fixed ones is cleared.
    BOOL SetFixedCount(int n, int& fixedCount, int count, BOOL (CGridCtrl::*setCount)(int), int focusIndex);
    void DrawGridLines(CDC* pDC, const CGridCellRef& minCell, int maxRow, int maxCol, const CRect& visible);
    // The text in the cell's font and format, inside the rectangle less the margin.
    void DrawCellText(CDC* pDC, const CGridItemInfo& item, CRect rect) const;
    // Pages and ranges for a client area; false when it has no room for cells.
    bool SetScrollRanges(const CRect& client);
    // One scroll step along a bar (SB_VERT: rows, SB_HORZ: columns).
    void ScrollBy(int nBar, UINT nSBCode);
    // Repaints a cell whose selection changed: at once, or by invalidating it.
    void RepaintSelectionCell(const CGridCellRef& cell, BOOL bNow);
};

// Binds a dialog's template control of the grid's window class to grid (once);
// FALSE when the dialog has no such control.
BOOL SubclassGridControl(CDataExchange* pDX, int nIDC, CGridCtrl& grid);
