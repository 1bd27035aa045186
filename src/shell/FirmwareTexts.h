#pragma once
// Every text of a firmware update in English and Russian: the status texts
// the link reports and the messages of the update dialog and the view.
#include "link/FirmwareTransfer.h"

enum class EFirmwareMessage {
    FileError,     // the file cannot be read or fails its checks
    NoConnection,  // neither a USB device nor the network
    AbortQuestion, // Quit while an update runs
};

const char* FirmwareText(EFirmwareText text, int russian);
const char* FirmwareMessageText(EFirmwareMessage message, int russian);
