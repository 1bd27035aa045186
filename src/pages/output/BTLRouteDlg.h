#pragma once
// The bridged-pair panel of the output page (template 958): while a pair is
// linked it stands in place of the second output's strip and mirrors the
// pair's first output (routes, level text and fader, delay text, polarity,
// on). The page and the main view write every picture and text; the panel
// paints its background and names its rows. Its fader, route pictures and
// link badge take no input.
//
// User-interface thread only.
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/TransparentStatic.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"

#include <array>

class CBTLRouteDlg : public CDialog {
public:
    static constexpr UINT IDD = 958;
    static constexpr UINT kRouteOff = 969;
    static constexpr UINT kRouteOn = 970;
    static constexpr std::array<UINT, 12> kLabelIds = {2864, 2863, 2862, 2861, 2860, 2859,
                                                       2858, 2857, 2867, 2865, 2866, 2856};
    static constexpr std::array<UINT, 12> kRouteIds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14};

    explicit CBTLRouteDlg(CWnd* pParent = nullptr);

    void SetRowLabels();
    // Route picture of row 1..10 (969 off, 970 on) for every look.
    void SetRoutePicture(int row, UINT picture);
    void SetLinkBadge(UINT picture);
    CFontStatic& RowLabel(int row);

    std::array<CFontStatic, 12> m_stcLabel;
    std::array<CBitButton, 12> m_btnRoute;
    CTransparentStatic m_stcLevel;
    CTransparentStatic m_stcDelay;
    CBitmapSlider m_sldLevel;
    CBitButton m_btnPolarity;
    CBitButton m_btnOn;
    CBitButton m_btnLink;
    CBitmap m_bmpBackRu;
    CBitmap m_bmpBackEn;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    // Rows 1 and 2 carry the ids of OK and Cancel: neither closes the panel.
    void OnOK() override {}
    void OnCancel() override {}
};
