#include "resources/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    UINT id;
    const char* text;
};

constexpr Entry kStrings[] = {
    {6100, "Загрузить настройку(&E)"},
    {6101, "Сохранить как(&I)"},
    {6102, "Удалить настройку(&D)"},
    {6120, "Load Machine Preset(&E)"},
    {6121, "Save As Machine Preset(&I)"},
    {57344, "Z3L"}, // the application title
    {61446, "Отмена"},
    {61447, "Нет"},
    {61448, "Да"},
    {61463, "Выкл"}, // the OFF text of a level field
};

} // namespace

const char* FindAppString(UINT id)
{
    auto it = std::find_if(std::begin(kStrings), std::end(kStrings), [id](const Entry& e) { return e.id == id; });
    return it == std::end(kStrings) ? nullptr : it->text;
}
