#pragma once
// The rules of the preset-name edit, which keeps every double-byte character
// of the device code page whole on an even byte offset of the name. A
// character is double-byte when the device code page encodes it in two bytes
// (under windows-1251 none is, so no name ever changes). Texts are UTF-8;
// lengths and limits count device bytes, so a name always fits its field.
#include <string>
#include <string_view>

// Bytes of text in the device code page.
int DeviceByteLength(std::string_view text);

// What typing the character ch inserts when the text outside the selection
// holds lineLength device bytes: ch, preceded by a space when ch is
// double-byte and would start at an odd offset; nothing when that passes
// limit (0: no limit).
std::string ChEnTypedText(int lineLength, std::string_view ch, int limit);

// The text once the focus has left: a space in front of every double-byte
// character that starts at an odd offset.
std::string ChEnRepairedText(std::string_view text);
