/*
 * Forces the group-box button style on subclass and sets the title.
 */
#include "controls/SxGroupBox.h"

void CSxGroupBox::SetTitle(const std::string& text)
{
    SetWindowText(text);
}

void CSxGroupBox::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK, BS_GROUPBOX);
}
