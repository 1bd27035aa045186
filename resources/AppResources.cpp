/*
 * Answers the window layer's requests for pictures, templates, strings and one cursor from the
 * program's lookup tables. RegisterAppResources installs a single function-local provider, created
 * on the first call and alive until the program exits.
 */
#include "resources/AppResources.h"

#include "platform/ui/Resources.h"
#include "resources/DialogTemplates.h"
#include "resources/MenuTable.h"
#include "resources/PictureArt.h"
#include "resources/StringTable.h"

namespace {

constexpr UINT kHandCursor = 213;

class CAppResources : public CResourceProvider {
public:
    // An art file compiled in as ":/art/<id>.png" replaces the drawn picture.
    QImage Picture(UINT id) override
    {
        // A compiled-in art file wins; painting from the picture table is the fallback, and an id
        // found in neither gives a null QImage.
        QImage art(QString(":/art/%1.png").arg(id));
        if (!art.isNull())
            return art;
        const PictureSpec* picture = FindPictureSpec(id);
        return picture ? PaintPicture(*picture) : QImage();
    }
    const DialogTemplate* Dialog(UINT id) override { return FindAppDialogTemplate(id); }
    const MenuTemplate* Menu(UINT id) override { return FindAppMenuTemplate(id); }
    const char* String(UINT id) override { return FindAppString(id); }
    bool Cursor(UINT id, QCursor* cursor) override
    {
        // Any other id returns false and leaves cursor untouched.
        if (id != kHandCursor)
            return false;
        *cursor = QCursor(Qt::PointingHandCursor); // a pointing hand, hot spot at the fingertip
        return true;
    }
};

} // namespace

void RegisterAppResources()
{
    static CAppResources resources;
    SetResourceProvider(&resources);
}
