#pragma once
// A dialog template as data: the dialog's style, rectangle and font, and its
// controls with their window classes (see WindowClass.h: "BUTTON", "EDIT", or a
// control's own class), ids, styles, rectangles (dialog units) and texts.
// A static with SS_BITMAP names its picture id as its text.
#include "platform/ui/WinDefs.h"

#include <string>
#include <vector>

struct DialogItemTemplate {
    UINT id = 0;
    std::string windowClass;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string text;
};

struct DialogTemplate {
    UINT id = 0;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string caption;
    std::string fontFace;
    int pointSize = 8;
    std::vector<DialogItemTemplate> items;
};
