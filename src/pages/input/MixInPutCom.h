#pragma once
// The input mixer (template 1014), run modally by the main view's mixer
// button: ten mixer strips, one per output, the fourteen row names at the
// left, and five bridged-pair panels that stand in for the odd output's
// strip of a bridged pair. Every change a strip stores is mirrored on the
// pair's panel and forwarded to the view as WM_MIX_ROUTE_CHANGED with the
// strip's own wParam (output and row) and level. Enter, Esc and Tab only
// end an edit; the caption's close button closes the page, after a typed
// text was committed.
//
// User-interface thread only. The windows exist while the page is open.
#include "controls/FontStatic.h"
#include "pages/input/BTLMixRoute.h"
#include "pages/input/MixRows.h"
#include "pages/input/RouteMixCom.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "app/WindowMessages.h"

#include <array>

class CKTV_Data;
class CQRV410View;

class CMixInPutCom : public CDialog {
public:
    static constexpr UINT IDD = 1014;
    static constexpr int kWidth = 1255;
    static constexpr int kHeight = 681;

    explicit CMixInPutCom(CWnd* pParent = nullptr);
    ~CMixInPutCom() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CRouteMixCom& Strip(int output) { return m_strip[static_cast<std::size_t>(output)]; }
    CBTLMixRoute& Panel(int pair) { return m_panel[static_cast<std::size_t>(pair)]; }
    CFontStatic& RowName(int row) { return m_stcRowName[static_cast<std::size_t>(row - 1)]; }
    int GetSelectedStrip() const { return m_nSelStrip; }
    CRect GetFrameRect(int output) const { return m_rcFrame[static_cast<std::size_t>(output)]; }

    CQRV410View* m_pView = nullptr;
    CKTV_Data* m_pData = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    // Commits a typed text first; the close itself follows the messages that commit posted.
    void OnClose() override;

private:
    void MapMessages();
    void CreateStrip(int output);
    void CreatePanel(int pair);
    void ColourRowNames(int source);
    LRESULT OnStripValueChanged(WPARAM cell, LPARAM level);
    LRESULT OnStripSelect(WPARAM output);

    std::array<CFontStatic, kMixRows> m_stcRowName;
    CBitmap m_bmpBack;
    std::array<CRouteMixCom, kMixOutputs> m_strip;
    int m_nSelStrip = 0;
    std::array<CRect, kMixOutputs> m_rcFrame;
    std::array<CBTLMixRoute, kMixPairs> m_panel;
    bool m_bClosing = false;
};
