#pragma once
// The window base of the thin layer: a window with a handle and a control id
// that receives window messages with two integer parameters (posted from any
// thread, or sent on the user-interface thread), the input and timer messages
// of the original platform as virtual handlers, mouse capture, focus, hover
// and leave, and a pre-translate chain from the target window up to its top
// window. A Qt widget lies underneath; drawing goes through a device context
// (DC.h).
//
// As on the original platform the C++ object exists before and after its
// window: Create (or binding to a dialog template's control) makes the window,
// DestroyWindow (or the destructor) ends it.
#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WinDefs.h"

#include <QPointer>
#include <QWidget>
#include <QRegion>

#include <functional>
#include <string>
#include <unordered_map>

class CDC;
class CFont;
class CWnd;
class CWndBridge;
class QCursor;
class QEvent;
class QMouseEvent;
class QWheelEvent;
class QPaintEvent;
class QKeyEvent;
class QWidget;

// A queued input message as the pre-translate chain sees it.
struct MSG {
    CWnd* hwnd = nullptr; // target window
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CPoint pt; // cursor, screen coordinates
};

// The header of a WM_NOTIFY; lParam points to it.
struct NMHDR {
    HWND hwndFrom = 0;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

class CWnd;

// The program's main window: closing or destroying it ends the event loop.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* pWnd);

class CWnd : public CMessageTarget {
    friend class CWndBridge;

public:
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
    using CommandHandler = std::function<void()>;
    using NotifyHandler = std::function<LRESULT(NMHDR*)>;

    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // ---- creation and lifetime
    // A child of pParent when dwStyle has WS_CHILD, else a top-level window
    // (owned by pParent). rect: parent client coordinates, or screen
    // coordinates for a top-level window. Runs PreSubclassWindow and OnCreate.
    BOOL Create(CWnd* pParent, const CRect& rect, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                const std::string& text = {});
    // Destroys the window and the windows of its children (OnDestroy first).
    BOOL DestroyWindow();
    BOOL IsWindow() const { return m_hWnd != 0; }
    QWidget* GetWidget() const { return m_widget.data(); }
    static CWnd* FromHandle(HWND hWnd);
    // The window of a widget, or of its nearest ancestor that has one.
    static CWnd* FromWidget(const QWidget* widget);

    HWND m_hWnd = 0;

    // ---- messages
    // On the user-interface thread: runs WindowProc at once. From another
    // thread nothing is sent synchronously: the message is posted and 0 returned.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Any thread: queued for the window, delivered in posting order; dropped when
    // the window is gone.
    void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;
    static BOOL PostMessageTo(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The message map: handlers by message, by command (control id and
    // notification code of WM_COMMAND) and by notification (WM_NOTIFY).
    void OnMessage(UINT message, MessageHandler handler);
    void OnCommand(UINT id, CommandHandler handler) { OnCommandCode(id, BN_CLICKED, std::move(handler)); }
    void OnCommandCode(UINT id, UINT code, CommandHandler handler);
    void OnNotify(UINT id, UINT code, NotifyHandler handler);

    // Dispatches through the message map; an unmapped number is ignored (0).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Sees every input message of this window or its descendants before it is
    // dispatched; TRUE eats it. The chain runs from the target up to its top window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // WM_COMMAND (control id, code) to the parent, lParam = the low 16 bits of
    // this window's handle.
    void NotifyParent(UINT code);
    // WM_NOTIFY to the parent with a header naming this window.
    LRESULT SendNotifyToParent(UINT code);
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam);

    // Sees this window's key and mouse messages after the pre-translate chain
    // and before the window's own handlers, as a subclassing window procedure
    // does (an up-down control takes its buddy's arrow keys so); TRUE eats the
    // message. One hook per window; an empty one removes it.
    using InputHook = std::function<BOOL(MSG*)>;
    void SetInputHook(InputHook hook) { m_inputHook = std::move(hook); }

    // ---- ids and relatives
    UINT GetDlgCtrlID() const { return m_nID; }
    void SetDlgCtrlID(UINT nID) { m_nID = nID; }
    // A child window (at any depth) with this id.
    CWnd* GetDlgItem(UINT nID) const;
    // The parent of a child window, the owner of a top-level one.
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;

    // ---- styles, geometry, visibility
    DWORD GetStyle() const { return m_dwStyle; }
    void ModifyStyle(DWORD remove, DWORD add);
    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const; // screen coordinates
    void ClientToScreen(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(int x, int y, int cx, int cy, UINT flags);
    void CenterWindow();
    BOOL ShowWindow(int nCmdShow); // the previous visibility
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE); // TRUE when it was disabled
    BOOL IsWindowEnabled() const;
    // The window's visible region (SetWindowRgn); an empty region shows it all.
    void SetWindowRgn(const QRegion& region, BOOL redraw);

    // ---- text and font
    virtual void SetWindowText(const std::string& text); // UTF-8
    virtual std::string GetWindowText() const;
    void SetFont(CFont* pFont, BOOL redraw = TRUE);
    // The font set on this window or, failing that, on its nearest ancestor.
    CFont* GetFont() const;
    void SetWindowCursor(const QCursor& cursor);
    // The colour the window's background is filled with before it paints
    // (a dialog's background brush); without one it shows its parent.
    void SetBackgroundColor(COLORREF color);

    // ---- painting
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    // Repaints the parent under this window (its window rectangle in the
    // parent's client coordinates), so a window that draws over its parent's
    // background shows the new background.
    void InvalidateParentArea();
    void UpdateWindow();
    void RedrawWindow(const CRect* rect = nullptr, UINT flags = RDW_INVALIDATE);
    // A kept surface keeps what the window draws, also outside its paint
    // (through GetDC or CClientDC); see KeptSurface.h.
    void KeepSurface(BOOL keep = TRUE);
    // A client device context of the window (CClientDC); give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    // ---- the window's scroll bars (SB_HORZ, SB_VERT, SB_BOTH; ScrollBar.h)
    BOOL SetScrollInfo(int nBar, const SCROLLINFO* lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, UINT nMask = SIF_ALL) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE); // the previous position
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;
    // The largest position the bar takes: max - page + 1.
    int GetScrollLimit(int nBar) const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    // Moves the pixels of the client area (or of lpRect, clipped to
    // lpClipRect) and repaints what they uncover; without lpRect the child
    // windows move too.
    void ScrollWindow(int xAmount, int yAmount, const CRect* lpRect = nullptr, const CRect* lpClipRect = nullptr);

    // ---- timers: by id; setting an id again restarts it. Periods are
    // clamped to 10 ms .. 2^31 - 1 ms as on the original platform.
    void SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // ---- mouse capture: the layer keeps it itself, so it can be released
    // while a button is held; input of a captured mouse goes to the capture window.
    CWnd* SetCapture(); // the previous capture window
    static BOOL ReleaseCapture();
    static CWnd* GetCapture();
    // TME_LEAVE: one OnMouseLeave when the pointer leaves; TME_HOVER: one
    // OnMouseHover after hoverMs of rest inside.
    void TrackMouseEvent(UINT flags, UINT hoverMs = 400);

    // ---- keyboard focus
    CWnd* SetFocus(); // the previous focus window
    static CWnd* GetFocus();
    // Which keys the window handles itself rather than leaving them to its
    // dialog (DLGC_ flags).
    virtual UINT OnGetDlgCode() { return 0; }

protected:
    // ---- handlers; the defaults do the window's default handling (Default()).
    virtual void PreSubclassWindow() {}
    virtual int OnCreate() { return 0; }
    virtual void OnDestroy() {}
    virtual void OnPaint();
    virtual void OnSize(UINT nType, int cx, int cy) {}
    virtual void OnTimer(UINT_PTR nIDEvent) {}
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    // pt in screen coordinates; the default passes the wheel to the parent.
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnMouseLeave() {}
    virtual void OnMouseHover(UINT nFlags, CPoint point) {}
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // nChar: a UTF-16 code unit.
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    // The system's close request; the default destroys the window (and ends the
    // program when it is the main window).
    virtual void OnClose();
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    // A WM_COMMAND that the message map does not map; TRUE when handled.
    virtual BOOL OnUnmappedCommand(UINT id, UINT code) { return FALSE; }
    // Messages nobody handled. The base handles none.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return 0; }
    // The default handling of the input or paint event now being handled.
    void Default();
    // The widget class underneath; a plain widget unless a control needs Qt's.
    // GetStyle() already holds the window's style.
    virtual QWidget* CreateWidget(QWidget* parent);

    // The window text of a window that does not keep it in its widget.
    std::string m_strText;

private:
    // Makes pWidget (made by CreateWidget) this window's window.
    void AttachWidget(QWidget* pWidget, CWnd* pParent, UINT nID, DWORD dwStyle, const std::string& text,
                      const CRect& rect);
    bool HandleEvent(QEvent* e);
    void HandlePaint(QPaintEvent* e);
    void RouteMouse(QMouseEvent* e);
    void RouteWheel(QWheelEvent* e);
    void RouteKey(QKeyEvent* e);
    void DispatchMouse(UINT message, UINT flags, CPoint point);
    bool WalkPreTranslateTree(MSG& msg);
    bool RunInputHook(MSG& msg);
    void HandleTimer(int qtTimerId);
    void ReportSize();
    void Unregister();
    void OnWidgetGone();
    LRESULT DispatchCommand(WPARAM wParam, LPARAM lParam);
    LRESULT DispatchNotify(NMHDR* header);

    QPointer<QWidget> m_widget;
    CWndBridge* m_pBridge = nullptr;
    CWnd* m_pOwner = nullptr; // owner of a top-level window
    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    CFont* m_pFont = nullptr;
    QEvent* m_pCurrentEvent = nullptr;
    bool m_bCharPhase = false;
    int m_nDispatchDepth = 0;
    bool m_bTrackLeave = false;
    int m_nHoverTimer = 0;
    std::unordered_map<UINT_PTR, int> m_timers; // our id -> Qt timer id
    InputHook m_inputHook;
    std::unordered_map<UINT, MessageHandler> m_messageMap;
    std::unordered_map<std::uint64_t, CommandHandler> m_commandMap;
    std::unordered_map<std::uint64_t, NotifyHandler> m_notifyMap;
};
