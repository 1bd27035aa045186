/*
 * Draws a fader from a channel picture and a thumb picture and turns mouse, key and wheel input
 * into positions that the parent hears about. The Set…Bitmaps calls load pictures, size the
 * control and rebuild the thumb images as drawn. OnPaint then cuts the channel at the thumb centre
 * and places the thumb through Pos2Pixel. A press starts a drag only on the thumb, and mouse moves
 * map the target pixel back through Pixel2Pos. A 50 ms timer turns the m_bChanged latch into
 * WM_SLIDER_MOVING, while button-up, keys and the wheel post WM_SLIDER_CHANGED.
 */
#include "controls/BitmapSlider.h"

#include "controls/MemDC.h"
#include "platform/ui/KeyMask.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Resources.h"
#include "app/WindowMessages.h"

#include <QWidget>

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// Timer that throttles WM_SLIDER_MOVING; it runs from a press to the button-up or to EndDrag.
constexpr UINT_PTR kMovingTimer = 5;
constexpr UINT kMovingPeriodMs = 50;
// Resource id of the program's hand cursor, loaded once for each fader in the constructor.
constexpr UINT kHandCursor = 213;
// One wheel notch; only a delta of exactly this size moves the thumb, and then by one step.
constexpr int kWheelNotch = 120;

// A picture and, when activeId is not 0, its active picture; with their masks
// when transparent. Nothing when a picture cannot be loaded.
std::optional<CBitmapSlider::Pictures> LoadPictures(UINT id, UINT activeId, BOOL transparent, COLORREF keyColor,
                                                    int keyX, int keyY)
{
    CBitmapSlider::Pictures pictures;
    pictures.image = LoadPicture(id);
    // With no active id the active picture stays null, and the masking loop below skips it.
    pictures.active = activeId ? LoadPicture(activeId) : QImage();
    // When an active id is given, both pictures must load or the whole set is refused.
    if (pictures.image.isNull() || (activeId && pictures.active.isNull()))
        return std::nullopt;
    if (transparent) {
        for (auto [image, mask] : {std::pair{&pictures.image, &pictures.mask}, std::pair{&pictures.active, &pictures.activeMask}}) {
            if (image->isNull())
                continue;
            // When keyColor asks for a pixel's colour, each picture is keyed on its own pixel at
            // (keyX, keyY).
            MaskedPicture masked = BuildKeyMask(*image, keyColor, keyX, keyY);
            *image = masked.image;
            *mask = masked.mask;
        }
    }
    return pictures;
}

} // namespace

CBitmapSlider::CBitmapSlider()
{
    // PreSubclassWindow falls back to the arrow when this load failed.
    m_bHandCursorLoaded = LoadAppCursor(kHandCursor, &m_hCursorHand);
}

void CBitmapSlider::PreSubclassWindow()
{
    if (m_bHandCursor && m_bHandCursorLoaded)
        SetWindowCursor(m_hCursorHand);
    else
        SetWindowCursor(QCursor(Qt::ArrowCursor));
}

void CBitmapSlider::OnDestroy()
{
    // Resetting the thumb id to -1 lets a later SetThumbBitmaps with the id used before load again
    // instead of returning early; RebuildThumbImages then empties the drawn thumbs.
    m_channel = m_thumb = Pictures();
    m_bChannel = m_bThumb = FALSE;
    m_nThumbId = -1;
    RebuildThumbImages();
}

void CBitmapSlider::MeasureClient()
{
    GetClientRect(&m_rect);
}

BOOL CBitmapSlider::SetChannelBitmaps(UINT nChannelID, UINT nActiveID, BOOL bTransparent, COLORREF keyColor,
                                      int keyX, int keyY)
{
    m_channel = Pictures();
    // Id 0 unloads the channel and leaves the control's size as it is.
    if (nChannelID == 0) {
        m_bChannel = m_bChannelActive = FALSE;
        return TRUE;
    }
    auto pictures = LoadPictures(nChannelID, nActiveID, bTransparent, keyColor, keyX, keyY);
    // On failure the channel pictures are already cleared; m_bChannel keeps its value, and OnPaint
    // skips the null picture.
    if (!pictures)
        return FALSE;
    m_channel = *pictures;
    m_bChannelActive = nActiveID != 0;
    m_bTransparentChannel = bTransparent;
    m_nWidth = m_channel.image.width();
    m_nHeight = m_channel.image.height();
    // The control takes the channel picture's size, and the client rectangle is measured again so
    // that m_rect follows it.
    SetWindowPos(0, 0, m_nWidth, m_nHeight, SWP_NOZORDER | SWP_NOMOVE);
    MeasureClient();
    m_bChannel = TRUE;
    InvalidateParentArea();
    return TRUE;
}

BOOL CBitmapSlider::SetThumbBitmaps(UINT nThumbID, UINT nActiveID, BOOL bTransparent, COLORREF keyColor, int keyX,
                                    int keyY)
{
    // The same id returns at once without reading the other arguments, so new transparency or key
    // arguments for that id are not applied.
    if (static_cast<int>(nThumbID) == m_nThumbId)
        return TRUE;
    m_thumb = Pictures();
    // A new thumb drops the mask that SetDisabledThumbBitmap shared, so that call must come after
    // this one to take effect.
    m_bSharedThumbMask = false;
    auto pictures = nThumbID ? LoadPictures(nThumbID, nActiveID, bTransparent, keyColor, keyX, keyY) : std::nullopt;
    if (!pictures) {
        // Unloaded (id 0), or failed: a later call with the same id loads again.
        m_nThumbId = -1;
        if (nThumbID == 0)
            m_bThumb = m_bThumbActive = FALSE;
        RebuildThumbImages();
        return nThumbID == 0;
    }
    m_thumb = *pictures;
    m_bThumbActive = nActiveID != 0;
    m_nThumbWidth = m_thumb.image.width();
    m_nThumbHeight = m_thumb.image.height();
    // Without a channel, the control's own client size is the length the thumb travels.
    if (!m_bChannel) {
        MeasureClient();
        m_nWidth = m_rect.Width();
        m_nHeight = m_rect.Height();
    }
    m_bTransparentThumb = bTransparent;
    m_bThumb = TRUE;
    m_nThumbId = static_cast<int>(nThumbID);
    RebuildThumbImages();
    InvalidateParentArea();
    return TRUE;
}

BOOL CBitmapSlider::SetDisabledThumbBitmap(UINT nID, int keyX, int keyY)
{
    const QImage disabled = LoadPicture(nID);
    if (disabled.isNull())
        return FALSE;
    // The disabled picture is always keyed on its own pixel, whatever key the thumb pictures used.
    MaskedPicture masked = BuildKeyMask(disabled, KEY_FROM_PIXEL, keyX, keyY);
    m_bmThumbDisabled = masked.image;
    // Its mask replaces the thumb's, and m_bSharedThumbMask makes the active thumb use it as well
    // (see RebuildThumbImages).
    m_thumb.mask = masked.mask;
    m_bSharedThumbMask = true;
    RebuildThumbImages();
    return TRUE;
}

void CBitmapSlider::RebuildThumbImages()
{
    const QImage& activeMask = m_bSharedThumbMask ? m_thumb.mask : m_thumb.activeMask;
    // Masks are applied only to a transparent thumb; otherwise the loaded pictures are drawn as
    // they are.
    const bool masked = m_bTransparentThumb;
    m_drawThumb = masked ? ApplyKeyMask(m_thumb.image, m_thumb.mask) : m_thumb.image;
    m_drawThumbActive = masked ? ApplyKeyMask(m_thumb.active, activeMask) : m_thumb.active;
    m_drawThumbDisabled = masked ? ApplyKeyMask(m_bmThumbDisabled, m_thumb.mask) : m_bmThumbDisabled;
}

void CBitmapSlider::SetRange(int, int nMax, BOOL bRedraw)
{
    m_nMin = 0;
    m_nMax = nMax;
    if (bRedraw)
        Invalidate();
}

void CBitmapSlider::SetMargins(int nLeft, int nTop, int nRight, int nBottom)
{
    m_nMarginLeft = nLeft;
    m_nMarginTop = nTop;
    m_nMarginRight = nRight;
    m_nMarginBottom = nBottom;
}

void CBitmapSlider::SetVertical(BOOL bVertical)
{
    m_bVertical = bVertical;
    Invalidate();
}

void CBitmapSlider::SetPos(int nPos)
{
    // An empty range (maximum below the minimum) leaves the minimum.
    if (nPos > m_nMax)
        nPos = m_nMax;
    if (nPos < m_nMin)
        nPos = m_nMin;
    m_nPos = nPos;
    Invalidate();
}

void CBitmapSlider::SetValue(int value)
{
    // Example with maximum 100 and value 30: position 70 in the usual mode and 150 in mode 10;
    // GetValue maps either one back to 30.
    m_nPos = m_nValueMode == 10 ? m_nMax - value + 80 : m_nMax - value;
    Invalidate();
    // Painted at once, not left for a later paint.
    UpdateWindow();
}

int CBitmapSlider::GetValue() const
{
    return m_nValueMode == 10 ? m_nMax - m_nPos + 80 : m_nMax - m_nPos;
}

void CBitmapSlider::SetFrequency(int)
{
    SetPos(m_nPos);
}

void CBitmapSlider::SetEnabled(BOOL bEnable)
{
    m_bEnable = bEnable;
    // Only a drag in progress is ended; the thumb stays where it was.
    if (!bEnable && m_bLButtonDown) {
        m_bLButtonDown = FALSE;
        EndDrag();
    }
    Invalidate();
}

void CBitmapSlider::EndDrag()
{
    // A disabled fader hears no button-up: the capture and the timer end here.
    if (GetCapture() == this)
        ReleaseCapture();
    KillTimer(kMovingTimer);
    m_bChanged = FALSE;
}

void CBitmapSlider::SetHighlight(BOOL on)
{
    if (m_bFocus != on) {
        m_bFocus = on;
        Invalidate();
    }
}

// ---------------------------------------------------------------- geometry

int CBitmapSlider::TrackLength() const
{
    // Pixels that the thumb centre can travel. Example: vertical, height 120, top and bottom
    // margins 5, thumb height 10 gives 120 - 5 - 5 - 10 = 100.
    return ControlSize() - LowMargin() - HighMargin() - ThumbSize();
}

int CBitmapSlider::Pos2Pixel(int nPos) const
{
    const int start = LowMargin() + ThumbSize() / 2;
    if (m_nMax <= m_nMin || TrackLength() <= 0)
        return start;
    // Continuing that example with range 0..100: position 50 maps to 100 * 0.5 + (5 + 10 / 2) =
    // 60. The cast truncates toward zero.
    return static_cast<int>(TrackLength() * (static_cast<double>(nPos - m_nMin) / (m_nMax - m_nMin))) + start;
}

int CBitmapSlider::Pixel2Pos(int nPixel) const
{
    if (m_nMax <= m_nMin || TrackLength() <= 0)
        return m_nMin;
    // The inverse: pixel 60 gives (60 - 5 - 5) / 100 * 100 = 50. Pixels outside the travel give
    // positions outside the range, which SetPos then clamps.
    return static_cast<int>(m_nMin + static_cast<double>(nPixel - LowMargin() - ThumbSize() / 2) / TrackLength() *
                                         (m_nMax - m_nMin));
}

int CBitmapSlider::TargetPixel(CPoint point) const
{
    const int start = LowMargin() + ThumbSize() / 2;
    const int end = ControlSize() - HighMargin() - ThumbSize() / 2;
    int pixel = Along(point) - m_nMouseOffset;
    // When the travel is shorter than the thumb, start passes end. A vertical fader then ends on
    // start and a horizontal one on end, because the two branches clamp in opposite orders.
    if (m_bVertical) {
        pixel = std::min(pixel, end);
        pixel = std::max(pixel, start);
    } else {
        pixel = std::max(pixel, start);
        pixel = std::min(pixel, end);
    }
    return pixel;
}

// ---------------------------------------------------------------- painting

const QImage* CBitmapSlider::ThumbToDraw() const
{
    // Without a thumb, or while disabled, the disabled picture is shown; when it is null, nothing
    // is drawn.
    if (!m_bThumb || !m_bEnable)
        return &m_drawThumbDisabled;
    // The active look needs either a press that began a drag or the focus/highlight flag. A
    // missing active picture falls back to the normal one.
    const bool active = (m_bThumbActive && m_bLButtonDown) || m_bFocus;
    return active && !m_drawThumbActive.isNull() ? &m_drawThumbActive : &m_drawThumb;
}

void CBitmapSlider::OnPaint()
{
    CPaintDC dc(this);
    CMemDC mem(&dc, &m_rect, m_bTransparentChannel);
    if (m_bChannel && !m_channel.image.isNull()) {
        const QImage channel = ApplyKeyMask(m_channel.image, m_channel.mask);
        if (m_bChannelActive && m_bEnable && !m_channel.active.isNull()) {
            // Cut at the thumb centre: the active picture up to it, the channel after it.
            const QImage active = ApplyKeyMask(m_channel.active, m_channel.activeMask);
            // Example, vertical with the cut at 60: rows 0..60 come from the active picture, then
            // rows 60 to the bottom come from the channel.
            const int cut = Pos2Pixel(m_nPos);
            const CRect before = m_bVertical ? CRect(0, 0, active.width(), cut) : CRect(0, 0, cut, active.height());
            const CRect after = m_bVertical ? CRect(0, cut, channel.width(), channel.height())
                                            : CRect(cut, 0, channel.width(), channel.height());
            mem.DrawImage(active, before.left, before.top, before);
            mem.DrawImage(channel, after.left, after.top, after);
        } else {
            mem.DrawImage(channel, 0, 0);
        }
    }
    if (const QImage* thumb = ThumbToDraw(); !thumb->isNull()) {
        const int centre = Pos2Pixel(m_nPos);
        // The thumb is centred on the position's pixel along the travel and placed at the left
        // margin (vertical) or the top margin (horizontal) across it.
        const CPoint at = m_bVertical ? CPoint(m_nMarginLeft, centre - m_nThumbHeight / 2)
                                      : CPoint(centre - m_nThumbWidth / 2, m_nMarginTop);
        mem.DrawImage(*thumb, at.x, at.y);
    }
    // Without an opaque channel the focused fader shows a focus rectangle.
    if (m_bFocusRect && (!m_bChannel || m_bTransparentChannel) && GetFocus() == this && m_bEnable)
        mem.DrawFocusRect(m_rect);
}

// ---------------------------------------------------------------- mouse, keys, focus

void CBitmapSlider::PostToParentWindow(UINT message)
{
    // wParam is the control id and lParam the raw position, not the mapped value.
    PostToParent(message, GetDlgCtrlID(), m_nPos);
}

void CBitmapSlider::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bEnable)
        return;
    // Capture keeps mouse moves and the button-up coming while the pointer is outside the fader.
    SetCapture();
    SetFocus();
    m_bLButtonDown = TRUE;
    const int d = Along(point) - Pos2Pixel(m_nPos);
    // A grab within half a thumb of its centre keeps that offset, so the thumb does not jump to
    // the pointer. Example with thumb 10 and centre 60: a press at 63 keeps 3, the target stays 60
    // and a drag starts. A press at 80 gives target 80, position 70 by Pixel2Pos, and the thumb
    // steps from 50 to 51.
    m_nMouseOffset = std::abs(d) > ThumbSize() / 2 ? 0 : d;
    const int target = TargetPixel(point);
    if (target != Pos2Pixel(m_nPos)) {
        // A click off the thumb moves one step toward the click and starts no drag.
        const int toward = Pixel2Pos(target);
        SetPos(m_nPos > toward ? m_nPos - 1 : m_nPos + 1);
        m_bLButtonDown = FALSE;
        m_bChanged = TRUE;
    }
    // The timer also runs after a click off the thumb; m_bChanged makes its next tick post one
    // WM_SLIDER_MOVING, unless the button-up kills it first.
    SetTimer(kMovingTimer, kMovingPeriodMs);
    Invalidate();
    CStatic::OnLButtonDown(nFlags, point);
}

void CBitmapSlider::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bLButtonDown || !m_bEnable) {
        // Outside a drag, the parent may ask to hear of moves; repeated events at the same point
        // are dropped.
        if (m_nMouseMoveNotify && !(point == m_ptLastMouse)) {
            m_ptLastMouse = point;
            SendToParent(WM_CTRL_MOUSEMOVE, nFlags, static_cast<LPARAM>(GetDlgCtrlID()));
        }
        return;
    }
    const int target = TargetPixel(point);
    // Only a change of pixel moves the thumb; the timer, not this handler, tells the parent.
    if (target != Pos2Pixel(m_nPos)) {
        SetPos(Pixel2Pos(target));
        m_bChanged = TRUE;
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CBitmapSlider::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bEnable)
        return;
    // Button-up posts WM_SLIDER_CHANGED for a drag and for a click off the thumb alike. It also
    // kills the timer, so a WM_SLIDER_MOVING still pending is not posted.
    ReleaseCapture();
    m_bLButtonDown = FALSE;
    Invalidate();
    PostToParentWindow(WM_SLIDER_CHANGED);
    m_bChanged = FALSE;
    KillTimer(kMovingTimer);
    CStatic::OnLButtonUp(nFlags, point);
}

void CBitmapSlider::OnTimer(UINT_PTR nIDEvent)
{
    // At most one WM_SLIDER_MOVING per 50 ms tick, and only after a change since the last tick.
    if (nIDEvent == kMovingTimer && m_bChanged) {
        PostToParentWindow(WM_SLIDER_MOVING);
        m_bChanged = FALSE;
    }
}

void CBitmapSlider::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bEnable)
        return;
    int pos = m_nPos;
    switch (nChar) {
    // Page keys move by m_nPage positions (13 by default); SetPos clamps the result, so Home, End
    // and any overshoot stay within the range.
    case VK_PRIOR:
        pos -= m_nPage;
        break;
    case VK_NEXT:
        pos += m_nPage;
        break;
    case VK_END:
        pos = m_nMax;
        break;
    case VK_HOME:
        pos = m_nMin;
        break;
    case VK_LEFT:
    case VK_UP:
        pos -= 1;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        pos += 1;
        break;
    default:
        CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // WM_SLIDER_CHANGED is posted even when the thumb could not move because it is already at an
    // end.
    SetPos(pos);
    PostToParentWindow(WM_SLIDER_CHANGED);
    CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CBitmapSlider::OnGetDlgCode()
{
    // While Tab is held, the default code lets the dialog move the focus; otherwise the fader
    // takes every key, arrows included.
    return GetKeyState(VK_TAB) < 0 ? CStatic::OnGetDlgCode() : DLGC_WANTALLKEYS;
}

BOOL CBitmapSlider::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // On a vertical fader a notch up (positive delta) lowers the position and moves the thumb
    // toward the top; on a horizontal fader it raises the position.
    const int toward = m_bVertical ? -1 : 1;
    if (zDelta == kWheelNotch)
        SetPos(m_nPos + toward);
    else if (zDelta == -kWheelNotch)
        SetPos(m_nPos - toward);
    // Posted for every wheel event, even one whose delta moved nothing.
    PostToParentWindow(WM_SLIDER_CHANGED);
    return CStatic::OnMouseWheel(nFlags, zDelta, pt);
}

void CBitmapSlider::OnSetFocus(CWnd* pOldWnd)
{
    CStatic::OnSetFocus(pOldWnd);
    // The linked edit shows the highlight while the fader has the focus.
    if (m_pLinkedEdit)
        m_pLinkedEdit->SetHighlight(TRUE);
    m_bFocus = TRUE;
    // Gaining the focus reports the current position to the parent as a move.
    PostToParentWindow(WM_SLIDER_MOVING);
    Invalidate();
}

void CBitmapSlider::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
    m_bFocus = FALSE;
    if (m_pLinkedEdit)
        m_pLinkedEdit->SetHighlight(FALSE);
    Invalidate();
}
