// The presets button of the main view: its popup (menu 112) and the commands
// of its items, the machine-preset dialog in its three modes and the file
// commands.
#include "shell/QRV410View.h"

#include "shell/DisplayDlg.h"
#include "shell/ProgramDlg.h"

#include <array>

namespace {

// The items that need an open link: load, save as and delete a machine
// preset, load all presets and save all presets.
constexpr std::array<UINT, 5> kLinkOnlyPositions = {0, 1, 2, 7, 8};

} // namespace

void CQRV410View::OnPresetMenuButton()
{
    CMenu* popup = m_menuPresets.GetSubMenu(0);
    if (!popup)
        return;
    // Without a link the items stay readable but cannot be chosen.
    const UINT state = m_bConnected ? MF_ENABLED : MF_DISABLED;
    for (UINT position : kLinkOnlyPositions)
        popup->EnableMenuItem(position, MF_BYPOSITION | state);
    TrackPopupUnder(m_btnPresetMenu, *popup);
}

void CQRV410View::RunProgramDlg(int mode)
{
    CProgramDlg dialog;
    dialog.m_pView = this;
    dialog.m_mode = mode;
    dialog.DoModal();
    g_pPresetDlg = nullptr;
}

void CQRV410View::OnMenuLoadMachinePreset()
{
    RunProgramDlg(CProgramDlg::MODE_LOAD);
}

void CQRV410View::OnMenuSaveMachinePreset()
{
    RunProgramDlg(CProgramDlg::MODE_SAVE);
}

void CQRV410View::OnMenuDeleteMachinePreset()
{
    RunProgramDlg(CProgramDlg::MODE_DELETE);
}

void CQRV410View::OnMenuLoadPresetFile()
{
    m_pFileCommands->LoadPresetFile();
}

void CQRV410View::OnMenuSavePresetFile()
{
    m_pFileCommands->SavePresetFile();
}

void CQRV410View::OnMenuLoadAllPresetsFile()
{
    m_pFileCommands->LoadAllPresetsFile();
}

void CQRV410View::OnMenuSaveAllPresets()
{
    ReadAllPresetsToFile();
}
