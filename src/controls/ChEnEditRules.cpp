#include "controls/ChEnEditRules.h"

#include "platform/core/CodePage.h"

namespace {

// The UTF-8 sequence that starts at the front of text (at least one byte).
std::string_view FirstCharacter(std::string_view text)
{
    size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        ++n;
    return text.substr(0, n);
}

} // namespace

int DeviceByteLength(std::string_view text)
{
    return static_cast<int>(Utf8ToDevice(text).size());
}

std::string ChEnTypedText(int lineLength, std::string_view ch, int limit)
{
    const int bytes = DeviceByteLength(ch);
    const int space = bytes == 2 && lineLength % 2 != 0 ? 1 : 0;
    if (limit > 0 && lineLength + space + bytes > limit)
        return {};
    return std::string(space, ' ') + std::string(ch);
}

std::string ChEnRepairedText(std::string_view text)
{
    std::string repaired;
    int offset = 0;
    while (!text.empty()) {
        const std::string_view ch = FirstCharacter(text);
        text.remove_prefix(ch.size());
        const int bytes = DeviceByteLength(ch);
        if (bytes == 2 && offset % 2 != 0) {
            repaired += ' ';
            ++offset;
        }
        repaired += ch;
        offset += bytes;
    }
    return repaired;
}
