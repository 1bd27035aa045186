#include "shell/FirmwareTexts.h"

#include <array>
#include <utility>

namespace {

struct TextRow {
    const char* english;
    const char* russian;
};

// In the order of EFirmwareText.
constexpr std::array<TextRow, 10> kStatusTexts = {{
    {"Connected Usb", "USB подключение"},
    {"Connected NetWork", "Сетевое подключение"},
    {"Erasing......", "Стирание......"},
    {"Firmware update begins Do not interrupt", "Обновление прошивки. Непрерывать!"},
    {"Programming Do not interrupt", "Программирование Не прерывайте!"},
    {"Update successfully", "Обновление завершено"},
    {"The firmware update failed", "Не удалось обновить ПО"},
    {"The firmware update failed!", "Не удалось обновить ПО"},
    {"The firmware update failed", "Не удалось обновить прошивку"},
    {"", ""},
}};
static_assert(kStatusTexts.size() == std::size_t(EFirmwareText::Empty) + 1);

// In the order of EFirmwareMessage.
constexpr std::array<TextRow, 3> kMessageTexts = {{
    {"Update file error!", "Ошибка обновления файла!"},
    {"No connection can be opened", "Соединение не может быть установлено"},
    {"Update is not completed, will be forced to exit the damaged equipment, whether to exit?",
     "Обновление не завершено, будет принудительно выйти из поврежденного оборудования, выйт. "},
}};

const char* Pick(const TextRow& row, int russian)
{
    return russian ? row.russian : row.english;
}

} // namespace

const char* FirmwareText(EFirmwareText text, int russian)
{
    return Pick(kStatusTexts.at(static_cast<std::size_t>(text)), russian);
}

const char* FirmwareMessageText(EFirmwareMessage message, int russian)
{
    return Pick(kMessageTexts.at(static_cast<std::size_t>(message)), russian);
}
