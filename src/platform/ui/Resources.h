#pragma once
// Pictures (bitmaps and PNGs), cursors, dialog templates, menus and strings by
// resource id. The program's resources (resources/) provide them; any picture
// can be replaced at run time, by an art file or by a test's own picture.
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"

#include <QCursor>
#include <QImage>

#include <string>

class CResourceProvider {
public:
    virtual ~CResourceProvider() = default;
    // Null when the id names no picture.
    virtual QImage Picture(UINT id) = 0;
    virtual const DialogTemplate* Dialog(UINT id) = 0;
    // Null when the string table has no such entry.
    virtual const char* String(UINT id) = 0;
    virtual bool Cursor(UINT id, QCursor* cursor) = 0;
    // Null when the menu table has no such menu.
    virtual const MenuTemplate* Menu(UINT id) { return nullptr; }
};

void SetResourceProvider(CResourceProvider* provider);

// Cached; a null image when the id names no picture.
QImage LoadPicture(UINT id);
// The picture of an id from now on; a null image restores the provider's.
void RegisterPicture(UINT id, const QImage& image);
const DialogTemplate* FindDialogTemplate(UINT id);
const MenuTemplate* FindMenuTemplate(UINT id);
// UTF-8; empty when the string table has no such entry.
std::string LoadString(UINT id);
bool LoadAppCursor(UINT id, QCursor* cursor);
