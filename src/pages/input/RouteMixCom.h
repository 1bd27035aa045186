#pragma once
// The mixer strip of one output (template 1015): for each of the fourteen
// inputs a level field, a horizontal fader and a hidden spin, 0..100. Every
// change is stored through the output's mix setter, repeated on output + 1
// when this output is the even output of a bridged pair, and posted to the
// page as WM_MIXSTRIP_VALUE_CHANGED with output and row packed in wParam
// (CQRV410View::EncodeMixRoute), so each message keeps its own cell. Only
// the rows of the input source read at set-up are enabled.
//
// User-interface thread only.
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "pages/input/MixRows.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ToolTipCtrl.h"
#include "app/WindowMessages.h"

#include <array>

class CKTV_Data;
class CKTV_OutData;
class CMixInPutCom;

class CRouteMixCom : public CDialog {
public:
    static constexpr UINT IDD = 1015;

    CRouteMixCom();
    ~CRouteMixCom() override;

    // Once per opening, after the window was created and m_pPage,
    // m_nOutput, m_pOutData and m_pData were set.
    void InitStrip();
    // Each row's spin, field and fader from the output's levels; a level
    // above 100 shows as 100 and stays in the model.
    void RefreshFromModel();

    // The row's field text and fader position, which the page mirrors.
    std::string GetRowText(int row) const;
    int GetRowFaderPos(int row) const;

    CNumEdit& Field(int row) { return m_editRow[Index(row)]; }
    CBitmapSlider& Fader(int row) { return m_sldRow[Index(row)]; }
    const CToolTipCtrl& ToolTips() const { return m_tip; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CMixInPutCom* m_pPage = nullptr;
    CKTV_Data* m_pData = nullptr;
    int m_nOutput = 0;
    CKTV_OutData* m_pOutData = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    // Enter and Esc only end an edit.
    void OnOK() override {}
    void OnCancel() override {}

private:
    static std::size_t Index(int row) { return static_cast<std::size_t>(row - 1); }
    void MapMessages();
    void InitRow(int row);
    void EnableRowsOfSource(int source);
    void ReleaseFaderPictures();
    // 0 when no row's fader has the id.
    int RowOfFader(UINT id) const;
    LRESULT OnFaderMessage(WPARAM id);
    void OnFieldCommit(int row);
    void OnSpinStep(int row);
    // The setter on this output and, for a bridged pair, on output + 1;
    // then WM_MIXSTRIP_VALUE_CHANGED.
    void StoreLevel(int row, int level);
    void PostSelect();
    const CBitmap* BackgroundOfSource(int source) const;

    std::array<CBitmapSlider, kMixRows> m_sldRow;
    std::array<CNumSpin, kMixRows> m_spinRow;
    std::array<CNumEdit, kMixRows> m_editRow;
    CBitmap m_bmpBackHi;
    CBitmap m_bmpBackAux;
    CBitmap m_bmpBackOpt;
    CBitmap m_bmpBackBle;
    CToolTipCtrl m_tip;
};
