/*
 * Measures UTF-8 text in device-code-page bytes and rebuilds inserted or repaired text one
 * character at a time, fitting a limit and moving double-byte characters to even offsets.
 */
#include "controls/ChEnEditRules.h"

#include "platform/core/CodePage.h"

namespace {

// The UTF-8 sequence that starts at the front of text (at least one byte).
std::string_view FirstCharacter(std::string_view text)
{
    size_t n = 1;
    // Bytes of the form 10xxxxxx continue the sequence.
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        ++n;
    return text.substr(0, n);
}

} // namespace

int DeviceByteLength(std::string_view text)
{
    return static_cast<int>(DeviceTextLength(text));
}

std::string FitDeviceBytes(std::string_view text, int limit)
{
    return ChEnInsertedText(0, text, limit, false);
}

std::string ChEnInsertedText(int lineLength, std::string_view text, int limit, bool doubleByteRule)
{
    std::string inserted;
    while (!text.empty()) {
        const std::string_view ch = FirstCharacter(text);
        text.remove_prefix(ch.size());
        const int bytes = DeviceByteLength(ch);
        // Example: after 3 bytes, a two-byte character gets a space, so it starts at 4 and ends at
        // 6.
        const int space = doubleByteRule && bytes == 2 && lineLength % 2 != 0 ? 1 : 0;
        // Stops at the first character that would pass the limit; no later, shorter character is
        // tried.
        if (limit > 0 && lineLength + space + bytes > limit)
            break;
        inserted.append(static_cast<std::size_t>(space), ' ').append(ch);
        lineLength += space + bytes;
    }
    return inserted;
}

std::string ChEnRepairedText(std::string_view text)
{
    return ChEnInsertedText(0, text, 0);
}
