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

// The longest start of text, in whole characters, that fits limit device
// bytes (0: no limit).
std::string FitDeviceBytes(std::string_view text, int limit);

// What inserting text (typed, pasted or dropped) adds when the text outside
// the selection holds lineLength device bytes: its characters in turn, with
// the double-byte rule each double-byte one preceded by a space when the line
// is odd so far, up to the first that would pass limit (0: no limit).
std::string ChEnInsertedText(int lineLength, std::string_view text, int limit, bool doubleByteRule = true);

// The text once the focus has left: a space in front of every double-byte
// character that starts at an odd offset (the text inserted whole into an
// empty line).
std::string ChEnRepairedText(std::string_view text);
