#pragma once
// The preset files' name rule: a chosen path keeps its name and gets
// "." + extension appended unless the file's extension (the text after the
// last '.' of its name) is exactly that, letter case included: "a.VNQS"
// becomes "a.VNQS.vnqs".
#include <string>
#include <string_view>

std::string WithFileExtension(const std::string& path, std::string_view extension);
