#pragma once
// What the preset-file commands ask of the main view after a file was loaded.
// The commands call it on the user-interface thread while they hold g_ioLock,
// in exactly this order:
//
//   single preset:  RefreshOutputStrips, ShowLoadedPresetName (the file's
//                   title), WritePresetImage (0, 0), ReloadOutputMix,
//                   CheckSpeakerTypeSelection, ResetChannelSet
//   all presets:    (g_curInput, g_curInputMode and the input routing row are
//                   set first), RefreshOutputStrips, ShowLoadedPresetName,
//                   RestoreSpeakerTypes (0), WriteAllPresets, ReloadOutputMix,
//                   CheckSpeakerTypeSelection, ResetChannelSet,
//                   ShowPresetNameFromImage (1), ShowPresetNameButton
//
// Nothing is called after a cancelled dialog or a refused file.
#include <string>

class CPresetFileHost {
public:
    virtual ~CPresetFileHost() = default;

    virtual void RefreshOutputStrips() = 0;
    // The title becomes the preset name, shown and written into the image.
    virtual void ShowLoadedPresetName(const std::string& name) = 0;
    // While a link is open, queues the current image for the amplifier's slot.
    virtual void WritePresetImage(int slot, int withNames) = 0;
    // While a link is open, queues the current image and the six slots.
    virtual void WriteAllPresets() = 0;
    virtual void RestoreSpeakerTypes(int keepPending) = 0;
    virtual void ReloadOutputMix() = 0;
    // The output page's speaker-type selection check.
    virtual void CheckSpeakerTypeSelection() = 0;
    // The output page's shared channel set back to none selected.
    virtual void ResetChannelSet() = 0;
    virtual void ShowPresetNameFromImage(int sendRequest) = 0;
    virtual void ShowPresetNameButton() = 0;
};
