/*
 * Maps each firmware status and message value to a text by indexing a table kept in enum order. In
 * Russian a row gives its string-table entry or its literal, and the English text is the fallback
 * when the lookup returns null. The static_asserts tie each table's length to its enum's last
 * value, so adding an enum value without a row fails to compile.
 */
#include "shell/FirmwareTexts.h"

#include "resources/StringTable.h"

#include <array>

namespace {

// A Russian text is the string-table entry when russianId is not 0, else the literal.
struct TextRow {
    const char* english;
    UINT russianId;
    const char* russian;
};

// In the order of EFirmwareText.
constexpr std::array<TextRow, 10> kStatusTexts = {{
    {"Connected Usb", 61467, nullptr},
    {"Connected NetWork", 0, "Сетевое подключение"},
    {"Erasing......", 0, "Стирание......"},
    {"Firmware update begins Do not interrupt", 0, "Обновление прошивки. Непрерывать!"},
    {"Programming Do not interrupt", 61469, nullptr},
    {"Update successfully", 61468, nullptr},
    {"The firmware update failed", 61465, nullptr},
    {"The firmware update failed!", 61465, nullptr},
    {"The firmware update failed", 0, "Не удалось обновить прошивку"},
    {"", 0, ""},
}};
static_assert(kStatusTexts.size() == std::size_t(EFirmwareText::Empty) + 1);

// In the order of EFirmwareMessage.
constexpr std::array<TextRow, 6> kMessageTexts = {{
    {"Update file error!", 61455, nullptr},
    {"No connection can be opened", 61454, nullptr},
    {"Update is not completed, will be forced to exit the damaged equipment, whether to exit?", 0,
     "Обновление не завершено, будет принудительно выйти из поврежденного оборудования, выйт. "},
    {"Please Update the Firmware!", 61466, nullptr},
    {"Not find help file!", 0, "Нет справк. "},
    {"Help", 0, "Справк. "},
}};
static_assert(kMessageTexts.size() == std::size_t(EFirmwareMessage::HelpCaption) + 1);

// With russian 0 the result is the English text. Otherwise it is the Russian entry or literal,
// falling back to English when that pointer is null.
const char* Pick(const TextRow& row, int russian)
{
    if (!russian)
        return row.english;
    const char* text = row.russianId != 0 ? FindAppString(row.russianId) : row.russian;
    return text ? text : row.english;
}

} // namespace

const char* FirmwareText(EFirmwareText text, int russian)
{
    // at() throws std::out_of_range for a value past the table, e.g. an integer cast beyond Empty.
    return Pick(kStatusTexts.at(static_cast<std::size_t>(text)), russian);
}

const char* FirmwareMessageText(EFirmwareMessage message, int russian)
{
    return Pick(kMessageTexts.at(static_cast<std::size_t>(message)), russian);
}
