// What the main view does with the notices of the command layer: the version
// check after the handshake, a preset image or the system values stored, a
// status reply; and the speaker-type state rebuilt from system value 6.
#include "shell/QRV410View.h"

#include "model/KTV_Data.h"
#include "model/SpeakerTypes.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "app/SharedTexts.h"
#include "platform/ui/MessageBoxRoute.h"

#include <algorithm>
#include <cstring>

namespace {

// "ZIVO-VE" names the device family, the next character its major version.
constexpr std::size_t kVersionFamilyChars = 7;
constexpr std::size_t kVersionMajorChar = 7;
constexpr int kSoftwareMajor = 1;
constexpr int kMessageCaptionWarningEn = -5;
constexpr int kStatusBytes = 15;
constexpr int kInputSources = 4;

enum class EVersion { Accepted, OtherFamily, OtherMajor };

using VersionText = decltype(g_deviceVersion);

EVersion CheckVersion(const VersionText& version)
{
    if (std::memcmp(version.data(), g_deviceVersionTag, kVersionFamilyChars) != 0)
        return EVersion::OtherFamily;
    if (version[kVersionMajorChar] != static_cast<BYTE>(g_deviceVersionTag[kVersionMajorChar]))
        return EVersion::OtherMajor;
    return EVersion::Accepted;
}

// The device's major digit; a non-digit counts as 0.
int DeviceMajor(const VersionText& version)
{
    const BYTE c = version[kVersionMajorChar];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string VersionMismatchText(int device)
{
    const std::string s = std::to_string(kSoftwareMajor);
    const std::string d = std::to_string(device);
    if (device < kSoftwareMajor)
        return " If device version is lower than the software version, only the device at version, VIZ4_WV" + s +
               ".01 to VIZ4_WV" + s + ".99, can be connected with this software.";
    return " If software version is lower than the device version, only the software at version, ZUZ4_WV" + d +
           ".01 to ZUZ4_WV" + d + ".99, can be connected with this device.";
}

// Outputs 1 to 8 take system value 6, outputs 9 and 10 keep their records'
// types (the reset would hand them type 3). True when a duplicate was cleared:
// system value 6 then holds the cleaned types.
bool ReloadSpeakerTypes(CKTV_Data& model)
{
    SpeakerTypeReset();
    std::copy(g_savedSpeakerTypes.begin(), g_savedSpeakerTypes.end(), g_outSpeakerType);
    for (int i = kSpeakerTypedOutputs; i < OUT_COUNT; ++i)
        g_outSpeakerType[i] = static_cast<std::uint8_t>(model.GetOutData(i)->GetSpeakerType());
    if (!ClearDuplicateSpeakerTypes())
        return false;
    std::copy_n(g_outSpeakerType, kSpeakerTypedOutputs, g_savedSpeakerTypes.begin());
    return true;
}

} // namespace

void CQRV410View::ReadWholeAmplifier()
{
    {
        IoLockGuard lock(g_ioLock);
        QueueStartupReads(1);
        ReadPresetImage(0);
    }
    g_online = 1;
}

// The refused version is blanked before its message: a session opened while
// the message waits for OK keeps the version it read.
LRESULT CQRV410View::OnDeviceVersion(WPARAM, LPARAM)
{
    if (!m_bConnected)
        return 0;
    VersionText version;
    {
        IoLockGuard lock(g_ioLock);
        version = g_deviceVersion;
    }
    const EVersion verdict = CheckVersion(version);
    if (verdict == EVersion::Accepted) {
        ReadWholeAmplifier();
        return 0;
    }
    const bool tell = CloseLink(ELinkClose::Refused);
    {
        IoLockGuard lock(g_ioLock);
        m_command.ClearQueue();
        g_deviceVersion.fill(' ');
    }
    if (tell && verdict == EVersion::OtherMajor)
        ShowVersionMismatch(DeviceMajor(version));
    return 0;
}

// In English in both languages, with the English "Warning" caption; it waits
// for OK.
void CQRV410View::ShowVersionMismatch(int deviceMajor)
{
    m_reconnect.SetWaitingBox(true);
    AppMessageBox(this, VersionMismatchText(deviceMajor), g_appCaption, MB_OK, 0, kMessageCaptionWarningEn);
    m_reconnect.SetWaitingBox(false);
}

LRESULT CQRV410View::OnPresetImageLoaded(WPARAM slot, LPARAM)
{
    {
        IoLockGuard lock(g_ioLock);
        FixTweeterHighPass();
        m_pModel->LoadFromImage(g_curImage, static_cast<int>(slot));
        g_presetModified = 0;
        RefreshOutputStrips();
        ReloadOutputMix();
        ShowPresetNameFromImage(0);
        ShowImagePresetTitle();
        // A notice that arrives after the link went leaves the program offline.
        if (m_bConnected) {
            g_online = 1;
            if (slot == 0)
                m_reconnect.Synchronised();
        }
        g_transferBusy = 0;
        ResetChannelSet();
    }
    SetInputSource(g_inputSettings[0], 0);
    return 0;
}

// Always posted, so it takes g_ioLock itself around what it queues.
LRESULT CQRV410View::OnSystemDataLoaded(WPARAM, LPARAM)
{
    IoLockGuard lock(g_ioLock);
    g_masterSettings[MASTER_AUTO_SOURCE] = 0;
    g_inputRouteTables.SelectRow(g_inputSettings[0], g_inputSettings[1]);
    if (ReloadSpeakerTypes(*m_pModel))
        SendSystemValue(SYS_OUTPUT_MAP, 0);
    ApplySpeakerTypesToOutputs();
    SpeakerTypeRecompute();
    if (g_speakerTypesPending == 1) {
        g_speakerTypesPending = 0;
        m_pageOutput->ApplySpeakerTypeSelection();
    }
    g_curInput = g_inputSettings[0];
    g_curInputMode = g_inputSettings[1];
    SendSystemValue(SYS_PRESET_NAME, 0);
    return 0;
}

void CQRV410View::RestoreSpeakerTypes(int keepPending)
{
    IoLockGuard lock(g_ioLock);
    ReloadSpeakerTypes(*m_pModel);
    SpeakerTypeRecompute();
    if (!keepPending && g_speakerTypesPending == 1) {
        g_speakerTypesPending = 0;
        m_pageOutput->ApplySpeakerTypeSelection();
    }
}

void CQRV410View::ApplySpeakerTypesToOutputs()
{
    for (int i = 0; i < OUT_COUNT; ++i)
        m_pModel->GetOutData(i)->SetSpeakerType(g_outSpeakerType[i]);
}

// Follows a source change made on the amplifier, unless it is the echo of the
// user's own choice. Only a full status reply with an input 0..3 counts.
LRESULT CQRV410View::OnDeviceStatus(WPARAM, LPARAM byteCount)
{
    if (!m_bConnected || byteCount != kStatusBytes)
        return 0;
    int input = 0;
    {
        IoLockGuard lock(g_ioLock);
        input = g_deviceStatus[STATUS_INPUT_SOURCE];
        if (input < 0 || input >= kInputSources || input == g_curInput)
            return 0;
        g_masterSettings[MASTER_AUTO_SOURCE] = 0;
        g_inputRouteTables.SelectRow(input, g_inputSettings[1]);
        if (m_bSuppressSourceOnce == 1) {
            m_bSuppressSourceOnce = 0;
            return 0;
        }
        g_inputSettings[0] = static_cast<BYTE>(input);
        g_curInput = input;
    }
    SetInputSource(input, 0);
    return 0;
}

void CQRV410View::RegisterHidNotification()
{
    m_link.m_usb.StartDeviceWatch();
}
