#pragma once
// The About box (template 269): the amplifier's picture, the device's and the
// software's version and a one-line notice, in the language of the moment it
// opens. Its Quit button closes it as OK.
#include "controls/TransparentStatic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Static.h"

#include <string>

class CCVersionDlg : public CDialog {
public:
    static constexpr UINT IDD = 269;

    CCVersionDlg();

    // The amplifier's version text: at most 11 characters of g_deviceVersion
    // in the device code page, blanks trimmed; empty before a connection.
    static std::string DeviceVersionText();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

private:
    CStatic m_picture;
    CTransparentStatic m_notice;
    CTransparentStatic m_softwareVersion;
    CTransparentStatic m_deviceVersion;
    CTransparentStatic m_empty;
    CButton m_btnQuit;
};
