#pragma once
// The mixer's bridged-pair panel (template 1026): a read-only mirror of the
// strip of a bridged pair's even output, standing in place of the odd
// output's strip. The page writes every text and fader position; the panel
// reads no model value and its faders take neither mouse nor focus.
#include "controls/BitmapSlider.h"
#include "controls/TransparentStatic.h"
#include "pages/input/MixRows.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"

#include <array>

class CBTLMixRoute : public CDialog {
public:
    static constexpr UINT IDD = 1026;

    CBTLMixRoute();

    // Row 1..14; rows outside are ignored.
    void SetRowLevel(int row, const std::string& text, int pos);
    std::string GetRowText(int row) const;
    int GetRowFaderPos(int row) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Mouse and keys never reach its faders.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    static std::size_t Index(int row) { return static_cast<std::size_t>(row - 1); }
    void ReleaseFaderPictures();

    std::array<CTransparentStatic, kMixRows> m_stcRowLevel;
    std::array<CBitmapSlider, kMixRows> m_sldRow;
    CBitmap m_bmpBack;
};
