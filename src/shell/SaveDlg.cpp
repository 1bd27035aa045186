/*
 * Asks for a preset name. The edit opens with slot m_slot's current name from g_presetSlots,
 * converted from the device code page to UTF-8, and OK copies the edit's text into m_name.
 */
#include "shell/SaveDlg.h"

#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "app/AppState.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Resources.h"

namespace {

constexpr UINT IDS_CANCEL_RU = 61446;

} // namespace

CSaveDlg::CSaveDlg() : CDialog(IDD) {}

void CSaveDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_NAME, m_editName);
    DDX_Control(pDX, IDC_SLOT, m_lblSlot);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CSaveDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editName.LimitText(kNameLimit);
    m_editName.EnableDoubleByte(1);
    ApplyTexts();
    return TRUE; // the name edit is the first tab stop
}

void CSaveDlg::ApplyTexts()
{
    const bool russian = g_languageRussian.load() == 1;
    // A slot outside 1..PRESET_SLOT_COUNT shows an empty name but still shows its number: m_slot 0
    // labels "No.0".
    const bool slotValid = m_slot >= 1 && m_slot <= PRESET_SLOT_COUNT;
    const uint8_t* name = slotValid ? g_presetSlots[static_cast<std::size_t>(m_slot - 1)].data() + NAME_OFFSET : nullptr;
    m_editName.SetWindowText(name ? DeviceToUtf8(CharArrayToString(name, NAME_SIZE)) : std::string());
    m_editName.SetFocus();
    m_slotText = "No." + std::to_string(m_slot);
    m_lblSlot.SetWindowText(m_slotText);
    m_btnOK.SetWindowText("OK");
    m_btnCancel.SetWindowText(russian ? LoadString(IDS_CANCEL_RU) : "Cancel");
    SetWindowText(russian ? "Введите название" : "Please enter the preset name");
}

void CSaveDlg::OnOK()
{
    // Cancel never reaches this point, so m_name keeps its old value unless the result is IDOK.
    m_name = m_editName.GetWindowText();
    EndDialog(IDOK);
}
