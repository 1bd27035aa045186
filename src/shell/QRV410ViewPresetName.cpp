// The preset-name display: the disabled button 2770 whose text is the name
// of the preset being edited, its hidden mirror edit, and the name written
// back into the current image for sending. Names in the image are bytes of
// the device code page; the display shows them as text.
#include "shell/QRV410View.h"

#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "app/AppState.h"
#include "platform/core/CodePage.h"
#include "platform/core/IoLock.h"

namespace {

constexpr char kPresetPrefix[] = "Preset:";
constexpr char kModifiedRu[] = "Изменени. ";
constexpr std::size_t kShownBytes = 13;

std::string ImagePresetName()
{
    IoLockGuard lock(g_ioLock); // replies land in the image on the I/O thread
    return CharArrayToString(g_curImage.data() + NAME_OFFSET, NAME_SIZE);
}

bool IsSingleByte(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

// True when the last byte starts a double-byte character whose second byte was cut off.
bool EndsInHalfCharacter(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size())
        i += IsDeviceLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    return i > bytes.size();
}

} // namespace

void CQRV410View::SplitLoadedPresetName(std::string_view name, std::string& shown, std::string& singleByte)
{
    const std::size_t n = std::min(name.size(), kShownBytes);
    // A single-byte twelfth byte means the thirteenth cannot end a double-byte character.
    const bool dropLast = n == kShownBytes && IsSingleByte(name[11]);
    shown.assign(name.substr(0, dropLast ? n - 1 : n));
    if (EndsInHalfCharacter(shown))
        shown.pop_back();
    singleByte.clear();
    for (char c : name.substr(0, n))
        if (IsSingleByte(c))
            singleByte += c;
}

void CQRV410View::SetPresetNameDisplay(const std::string& deviceText)
{
    const std::string text = DeviceToUtf8(deviceText);
    m_btnPresetName.SetWindowText(text);
    m_btnPresetName.Invalidate();
}

void CQRV410View::ShowLoadedPresetName(const std::string& name)
{
    std::string shown, singleByte;
    SplitLoadedPresetName(Utf8ToDevice(name), shown, singleByte);
    m_editPresetName.SetWindowText(DeviceToUtf8(shown));
    m_btnPresetName.SetCheck(shown.empty() ? 0 : 1);
    const std::string display = shown.empty() ? shown : kPresetPrefix + shown;
    SetPresetNameDisplay(display);

    IoLockGuard lock(g_ioLock);
    StringToCharArray(g_curImage.data() + NAME_OFFSET, NAME_SIZE,
                      singleByte.empty() ? std::string(g_customPresetName) : singleByte);
    g_lastSentPresetName = display;
    g_sendNamePending = 1;
}

void CQRV410View::ShowPresetNameFromImage(int sendRequest)
{
    ShowPresetNameText();
    g_sendNamePending = sendRequest;
}

void CQRV410View::ShowPresetNameText()
{
    const std::string name = ImagePresetName();
    m_btnPresetName.SetCheck(name.empty() ? 0 : 1);
    const std::string text = g_curPresetNo != 0 ? kPresetPrefix + name : name;
    m_editPresetName.SetWindowText(DeviceToUtf8(text));
    SetPresetNameDisplay(text);
}

void CQRV410View::ShowImagePresetTitle()
{
    const std::string name = ImagePresetName();
    m_btnPresetName.SetCheck(name.empty() ? 0 : 1);
    if (name.empty())
        m_btnPresetName.SetWindowText("");
    else if (g_curPresetNo != 0)
        SetPresetNameDisplay(kPresetPrefix + name);
    else if (name == g_customPresetName && g_languageRussian == 1)
        m_btnPresetName.SetWindowText(kModifiedRu);
    else
        SetPresetNameDisplay(name);
}

void CQRV410View::ShowPresetNameButton()
{
    const std::string name = ImagePresetName();
    m_btnPresetName.SetCheck(name.empty() ? 0 : 1);
    if (name == g_customPresetName && g_languageRussian == 1)
        m_btnPresetName.SetWindowText(kModifiedRu);
    else
        SetPresetNameDisplay(name);
    g_sendNamePending = 1;
}

// From the scan, whose own write carries the name already, it only shows it;
// from elsewhere it also asks for the name to be sent.
LRESULT CQRV410View::OnPresetModified(WPARAM wParam, LPARAM)
{
    ShowPresetNameText();
    m_btnPresetName.SetCheck(1);
    m_btnPresetName.SetWindowText(g_languageRussian == 1 ? kModifiedRu : g_customPresetName);
    if (wParam != CKTV_Data::NAME_SENT)
        g_sendNamePending = 1;
    return 0;
}
