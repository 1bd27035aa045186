#pragma once
// The system clipboard, as text: UTF-8, or bytes of the device code page
// (platform/core/CodePage.h) for texts that come from or go to the device.
#include <string>
#include <string_view>

void SetClipboardText(const std::string& text);
std::string GetClipboardText();
// Characters the code page cannot hold come back as '?'.
void SetClipboardDeviceText(std::string_view bytes);
std::string GetClipboardDeviceText();
