#pragma once
// The system clipboard, as text (UTF-8).
#include <string>

void SetClipboardText(const std::string& text);
std::string GetClipboardText();
