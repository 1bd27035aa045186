#pragma once
// The speaker-place button of the output page: drawn from pictures with an
// alpha channel, blended over whatever the page shows behind it at each
// paint. Like CBitButton it has unchecked and checked normal, hover and
// pressed looks that only the page's calls and the mouse change (a click
// sends BN_CLICKED and nothing else), the program's hand, an int tag, and
// up to two partner buttons whose hover look follows its own while it is
// unchecked.
//
// A look without a picture of its own (not given, or naming no picture)
// shows the nearest one before it in the order unchecked normal, hover,
// pressed, checked normal, hover, pressed, disabled unchecked, disabled
// checked; the disabled looks never have their own. The unchecked normal
// picture gives the button its size; without one it keeps its template
// size. User-interface thread only.
#include "controls/SkinButton.h"
#include "controls/PngResource.h"

#include <array>

class CBtnPng : public CSkinButton {
public:
    // Loads the unchecked pictures and sizes the button to the normal one,
    // bringing it to the top of its siblings.
    void SetImages(UINT nNormal, UINT nHover, UINT nPressed);
    void SetCheckedImages(UINT nNormal, UINT nHover, UINT nPressed);
    // Only a change repaints; unchecking takes the hover look from the partners.
    void SetCheck(int nCheck);
    int GetCheck() const { return m_nCheck; }
    void SetTag(int nTag) { m_nTag = nTag; }
    int GetTag() const { return m_nTag; }
    // Either may be null.
    void SetPartners(CBtnPng* pFirst, CBtnPng* pSecond);
    // Hiding forgets both partners.
    virtual BOOL ShowWindow(int nCmdShow);

protected:
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT* pDrawItem) override;
    BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseHover(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    // The looks in their fall-back order.
    enum Slot {
        kUncheckedNormal,
        kUncheckedHover,
        kUncheckedPressed,
        kCheckedNormal,
        kCheckedHover,
        kCheckedPressed,
        kDisabledUnchecked,
        kDisabledChecked,
    };
    static constexpr int kPictureSlots = kCheckedPressed + 1;

    Slot CurrentSlot(bool disabled) const;
    // The picture a look shows; null when no look up to it has one.
    const QImage* SlotImage(Slot slot) const;
    void LoadSlots(Slot first, UINT nNormal, UINT nHover, UINT nPressed);
    // Gives (on) or takes the hover look from both partners.
    void SetPartnersHover(BOOL on);
    void SetHoverLook(BOOL on);

    std::array<CPngResource, kPictureSlots> m_images;
    BOOL m_bHover = FALSE;
    BOOL m_bPressed = FALSE;
    int m_nCheck = 0;
    CSize m_imageSize; // of the unchecked normal picture
    int m_nTag = -1;
    std::array<CBtnPng*, 2> m_partners{};
};
