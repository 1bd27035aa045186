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
//
// Notifications a control sends its parent (WM_COMMAND, WM_NOTIFY, the colour
// request WM_CTLCOLOR*) are first offered to the control itself
// (OnChildNotify: the reflected handlers), as on the original platform.
#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WinDefs.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <QRegion>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CBrush;
class CDC;
class CFont;
class CScrollBar;
class CWnd;
class CWndBridge;
class QEvent;
class QMouseEvent;
class QWheelEvent;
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

// A brush a colour request answers with; null leaves the control's own colours.
using HBRUSH = CBrush*;

// The text of a message posted with PostTextMessage, in its handler.
inline const std::string& MessageText(LPARAM lParam)
{
    return *reinterpret_cast<const std::string*>(lParam);
}

// The program's main window: closing or destroying it ends the event loop.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* pWnd);

class CWnd : public CMessageTarget {
    friend class CWndBridge;

public:
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
    using CommandHandler = std::function<void()>;
    using NotifyHandler = std::function<LRESULT(NMHDR*)>;
    using CommandRangeHandler = std::function<void(UINT id)>;
    // A control's handler of its own notification; TRUE keeps it from the parent.
    using ReflectedCommandHandler = std::function<BOOL()>;
    using ReflectedNotifyHandler = std::function<BOOL(NMHDR*, LRESULT*)>;

    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // ---- creation and lifetime
    // A child of pParent when dwStyle has WS_CHILD, else a top-level window
    // (owned by pParent). rect: parent client coordinates, or screen
    // coordinates for a top-level window. Runs PreSubclassWindow and OnCreate.
    // WS_POPUP wins over WS_CHILD: such a window is top-level, owned by pParent.
    BOOL Create(CWnd* pParent, const CRect& rect, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                const std::string& text = {});
    // With extended styles: WS_EX_TOPMOST keeps a top-level window above the others.
    BOOL CreateEx(DWORD dwExStyle, CWnd* pParent, const CRect& rect, UINT nID, DWORD dwStyle,
                  const std::string& text = {});
    // Destroys the window and the windows of its children (OnDestroy first).
    BOOL DestroyWindow();
    BOOL IsWindow() const { return m_hWnd != 0; }
    QWidget* GetWidget() const { return m_widget.data(); }
    static CWnd* FromHandle(HWND hWnd);
    // The window of a widget, or of its nearest ancestor that has one.
    static CWnd* FromWidget(const QWidget* widget);

    // Read by posting threads; written on the user-interface thread.
    std::atomic<HWND> m_hWnd{0};

    // ---- messages
    // On the user-interface thread: runs WindowProc at once. From another
    // thread nothing is sent synchronously: the message is posted and 0 returned.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Any thread: queued for the window, delivered in posting order; dropped when
    // the window is gone.
    void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;
    static BOOL PostMessageTo(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Any thread: a message whose lParam points to its own copy of text (see
    // MessageText), valid while the handler runs and freed after it, or with
    // the message when the window goes first. FALSE (the text freed) when
    // there is no such window.
    BOOL PostTextMessage(UINT message, WPARAM wParam, std::string text);
    static BOOL PostTextMessageTo(HWND hWnd, UINT message, WPARAM wParam, std::string text);
    // Tests learn every posted message as a window is given it, before its
    // handler runs; null stops it.
    using PostedObserver = std::function<void(const CWnd& wnd, UINT message)>;
    static void SetPostedObserver(PostedObserver observer);

    // The message map: handlers by message, by command (control id and
    // notification code of WM_COMMAND) and by notification (WM_NOTIFY).
    void OnMessage(UINT message, MessageHandler handler);
    void OnCommand(UINT id, CommandHandler handler) { OnCommandCode(id, BN_CLICKED, std::move(handler)); }
    void OnCommandCode(UINT id, UINT code, CommandHandler handler);
    void OnNotify(UINT id, UINT code, NotifyHandler handler);
    // WM_COMMAND with code 0 (menu items, clicks) of any id in idFirst..idLast
    // that has no handler of its own.
    void OnCommandRange(UINT idFirst, UINT idLast, CommandRangeHandler handler);
    // A control's handlers of its own WM_COMMAND and WM_NOTIFY codes, which run
    // before the parent sees them.
    void OnReflectedCommand(UINT code, ReflectedCommandHandler handler);
    void OnReflectedNotify(UINT code, ReflectedNotifyHandler handler);

    // Dispatches through the message map; an unmapped number is ignored (0).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Sees every input message of this window or its descendants before it is
    // dispatched; TRUE eats it. The chain runs from the target up to its top window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // A notification of this control (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*) that
    // its parent is handling; TRUE, with *pResult, when the control answered it.
    // The default runs the reflected handlers and CtlColor.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // WM_COMMAND (control id, code) to the parent, lParam = the low 16 bits of
    // this window's handle.
    void NotifyParent(UINT code);
    // WM_NOTIFY to the parent with a header naming this window.
    LRESULT SendNotifyToParent(UINT code);
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
    // Asks for this control's colours before it paints: WM_CTLCOLOR* of the
    // type (CTLCOLOR_EDIT ...) to the parent (a dialog asks itself). The control
    // answers first (CtlColor), then the parent may change the DC. The brush to
    // fill the background with; null keeps the control's own.
    HBRUSH SendCtlColor(CDC* pDC, UINT nCtlColor);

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
    DWORD GetExStyle() const { return m_dwExStyle; }
    void ModifyStyleEx(DWORD remove, DWORD add);
    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const; // screen coordinates
    void ClientToScreen(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(int x, int y, int cx, int cy, UINT flags);
    // pWndInsertAfter: &wndTop, &wndBottom, &wndTopMost, &wndNoTopMost, or the
    // sibling this window goes right behind (ignored with SWP_NOZORDER).
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT flags);
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;
    void CenterWindow();
    // Sends WM_SHOWWINDOW when the visibility changes; the previous visibility.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE); // TRUE when it was disabled; WM_ENABLE on a change
    BOOL IsWindowEnabled() const;
    // The window's visible region (SetWindowRgn); an empty region shows it all.
    void SetWindowRgn(const QRegion& region, BOOL redraw);

    // ---- text and font
    virtual void SetWindowText(const std::string& text); // UTF-8
    virtual std::string GetWindowText() const;
    // WM_SETFONT and WM_GETFONT, which a control may handle itself.
    void SetFont(CFont* pFont, BOOL redraw = TRUE);
    // The font set on this window or, failing that, on its nearest ancestor.
    CFont* GetFont() const;
    // The window's own cursor, shown by the default handling of WM_SETCURSOR.
    void SetWindowCursor(const QCursor& cursor);
    // The colour the default WM_ERASEBKGND fills the window with before it
    // paints (a window class's background brush); without one it shows its parent.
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
    // Tests learn every timer a window sets, with the period asked for; null
    // stops it.
    using TimerObserver = std::function<void(const CWnd& wnd, UINT_PTR nIDEvent, UINT nElapse)>;
    static void SetTimerObserver(TimerObserver observer);

    // ---- mouse capture: the layer keeps it itself, so it can be released
    // while a button is held; input of a captured mouse goes to the capture window.
    // The window losing the capture gets WM_CAPTURECHANGED (lParam: the new
    // capture window's handle, 0 on release).
    CWnd* SetCapture(); // the previous capture window
    static BOOL ReleaseCapture();
    static CWnd* GetCapture();
    // TME_LEAVE: one OnMouseLeave when the pointer leaves; TME_HOVER: one
    // OnMouseHover after hoverMs, when the last mouse message was inside.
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
    virtual void OnShowWindow(BOOL bShow, UINT nStatus) {}
    // WM_ERASEBKGND, at the start of a paint unless every invalidation since
    // the last one was without erasing: TRUE when the background was erased
    // (or needs none). The default fills the SetBackgroundColor colour.
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    // WM_SETCURSOR to the window under the pointer, before every mouse message
    // without a capture. TRUE stops the handling; the default asks the parent
    // first, then shows this window's cursor.
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnCaptureChanged(CWnd* pWnd) {}
    // WM_HSCROLL and WM_VSCROLL: an SB_ code, the position of SB_THUMBTRACK and
    // SB_THUMBPOSITION, and the scroll-bar control (null for the window's own bars).
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {}
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {}
    // A parent's WM_CTLCOLOR*: the control's own answer (OnChildNotify) or null.
    virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The reflected colour request of this control; null leaves it to the parent.
    virtual HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) { return nullptr; }
    virtual void OnSetFont(CFont* pFont, BOOL bRedraw);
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
    void HandlePosted(UINT message, WPARAM wParam, LPARAM lParam);
    void HandlePaint(QPaintEvent* e);
    void EraseForPaint();
    void NoteErase(bool erase);
    void SendSetCursor(UINT message);
    static void ChangeCapture(CWnd* pNew);
    CWnd* ChildFromCommand(WPARAM wParam, LPARAM lParam) const;
    void ApplyExStyle();
    void Resize(int cx, int cy); // WM_SIZE at once, also while hidden
    void RouteMouse(QMouseEvent* e);
    void RouteWheel(QWheelEvent* e);
    void RouteKey(QKeyEvent* e);
    void DispatchMouse(UINT message, UINT flags, CPoint point);
    bool WalkPreTranslateTree(MSG& msg);
    bool RunInputHook(MSG& msg);
    bool HandleTimer(int qtTimerId); // false: not a timer of the layer's
    void ReportSize();
    void Unregister();
    void OnWidgetGone();
    LRESULT DispatchCommand(WPARAM wParam, LPARAM lParam);
    LRESULT DispatchNotify(NMHDR* header);
    LRESULT DispatchCtlColor(UINT message, WPARAM wParam, LPARAM lParam);

    QPointer<QWidget> m_widget;
    CWndBridge* m_pBridge = nullptr;
    CWnd* m_pOwner = nullptr; // owner of a top-level window
    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    bool m_bClickFocus = false; // the widget takes the focus when clicked
    std::optional<QCursor> m_cursor; // the window's own cursor
    std::optional<COLORREF> m_crBackground; // filled by the default WM_ERASEBKGND
    bool m_bEraseAsked = false;      // since the last paint: an invalidation with erase
    bool m_bPlainPaintAsked = false; // since the last paint: one without
    CPoint m_ptLastMouse{-1, -1}; // client point of the last mouse message
    UINT m_nLastMouseFlags = 0;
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
    struct CommandRange {
        UINT first;
        UINT last;
        CommandRangeHandler handler;
    };
    std::vector<CommandRange> m_commandRanges;
    std::unordered_map<UINT, ReflectedCommandHandler> m_reflectedCommands;
    std::unordered_map<UINT, ReflectedNotifyHandler> m_reflectedNotifies;
};
