#pragma once
// Device names (the preset and channel names of the parameter image) are bytes
// in one code page; this is the one place that names it. The default is
// windows-1251, which holds both interface languages (English and Russian);
// tests of the double-byte rules select a double-byte code page such as GBK.
// Conversions go through iconv.
#include <cstddef>
#include <string>
#include <string_view>

// False, keeping the current code page, when iconv does not know the name.
bool SetDeviceCodePage(const std::string& name);
std::string DeviceCodePage();

// Bytes that do not decode become '?'.
std::string DeviceToUtf8(std::string_view bytes);
// Characters the code page cannot hold become '?'.
std::string Utf8ToDevice(std::string_view text);

// True when the byte starts a double-byte character of the code page.
bool IsDeviceLeadByte(unsigned char byte);
// The length of a text in bytes of the code page (a double-byte character
// counts two), as the device stores it.
std::size_t DeviceTextLength(std::string_view text);
