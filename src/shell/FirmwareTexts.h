#pragma once
// Every text of a firmware update and of the connection manager's own
// messages in English and Russian: the status texts the link reports and the
// messages of the update dialog and the view.
#include "link/FirmwareTransfer.h"

enum class EFirmwareMessage {
    FileError,        // the file cannot be read or fails its checks
    NoConnection,     // neither a USB device nor the network
    AbortQuestion,    // Quit while an update runs
    FirmwareOutdated, // the amplifier answered a data read without data
    HelpMissing,      // no help file or no viewer for it
    HelpCaption,
};

const char* FirmwareText(EFirmwareText text, int russian);
const char* FirmwareMessageText(EFirmwareMessage message, int russian);
