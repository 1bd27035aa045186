#pragma once
// The user's documents folder, the default place of preset and firmware
// files. It is never created.
#include <string>

std::string DocumentsFolder();
