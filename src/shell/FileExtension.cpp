#include "shell/FileExtension.h"

std::string WithFileExtension(const std::string& path, std::string_view extension)
{
    const std::size_t nameAt = path.find_last_of('/') + 1; // npos + 1 == 0
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last '/' belongs to a folder, so "dir.vnqs/a" with "vnqs" gives
    // "dir.vnqs/a.vnqs".
    if (dot != std::string::npos && dot >= nameAt && std::string_view(path).substr(dot + 1) == extension)
        return path;
    return path + "." + std::string(extension);
}
