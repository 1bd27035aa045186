/*
 * Maps numeric ids to fixed texts. These are menu entries in both languages (6100 to 6115 Russian,
 * 6120 to 6134 English), the application title, and Russian-only captions and messages from 61446
 * on. FindAppString searches the table linearly and returns the literal itself.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

// Pairs one id with its text, which is a string literal with static lifetime.
struct Entry {
    UINT id;
    const char* text;
};

// The search does not need sorted ids, and nothing checks for duplicates, so the first entry with
// an id wins. A (&X) suffix marks a menu's accelerator letter.
constexpr Entry kStrings[] = {
    {6100, "Загрузить настройку(&E)"},
    {6101, "Сохранить как(&I)"},
    {6102, "Удалить настройку(&D)"},
    {6103, "Загрузить настройку из ПК(&O)"},
    {6104, "Загрузить все настройки"},
    {6105, "Сохранить как предварительный просмотр машины(&S)"},
    {6106, "Сохранить все настройки"},
    {6107, "Заводские настройки"},
    {6110, "Обновление ПО"},
    {6112, "English"},
    {6113, "Справка(&F)"},
    {6114, "О программе(&A)..."},
    {6115, "продвинутый"},
    {6120, "Load Machine Preset(&E)"},
    {6121, "Save As Machine Preset(&I)"},
    {6122, "Delete Machine Preset(&D)"},
    {6123, "Load PC Presets File(&O)"},
    {6124, "Load All Presets"},
    {6125, "Save As PC Presets File(&S)"},
    {6126, "Save All Presets"},
    {6127, "Factory Reset"},
    {6130, "Firmware Update"},
    {6131, "Advanced"},
    {6132, "Russian"},
    {6133, "Help(&F)"},
    {6134, "About(&A)"},
    {57344, "Z3L"}, // the application title
    {61446, "Отмена"},
    {61447, "Нет"},
    {61448, "Да"},
    {61449, "Сообщение"},
    {61450, "Сохранить настройки?"},
    {61451, "Высокий ур"}, // input source Hi.Level
    {61452, "Оптический"}, // input source Optical
    {61453, "Ошибка соединения"},
    {61454, "Соединение не может быть установлено"},
    {61455, "Ошибка обновления файла!"},
    {61457, "Ошибка сохранения файла"},
    {61458, "Ошибка чтения файла"},
    {61459, "Ошибка! Не удаётся сохранить все настройки. "},
    {61460, "Ошибка! Не удаётся прочитать все настройки."},
    {61462, "Преобразовать?"}, // the EQ mode switch's question
    {61463, "Выкл"}, // the OFF text of a level field
    {61464, "Выйти"},
    {61465, "Не удалось обновить ПО"},
    {61466, "Обновите прошивку"},
    {61467, "USB подключение"},
    {61468, "Обновление завершено"},
    {61469, "Программирование Не прерывайте!"},
};

} // namespace

// Returns a pointer the caller never frees, or null for an unknown id, so callers check before
// use.
const char* FindAppString(UINT id)
{
    auto it = std::find_if(std::begin(kStrings), std::end(kStrings), [id](const Entry& e) { return e.id == id; });
    return it == std::end(kStrings) ? nullptr : it->text;
}
