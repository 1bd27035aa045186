#include "platform/ui/DialogUnits.h"

#include "platform/ui/Font.h"
#include "platform/ui/WinDefs.h"

#include <QFontMetrics>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Arial's cell heights where the original platform's hinted metrics exceed
// the outline metrics; the page layouts (control rows over the rows of their
// background pictures) depend on them. Elsewhere both agree.
struct HintedCell {
    int pixelSize;
    int cellHeight;
};
constexpr HintedCell kArialHintedCells[] = {{9, 12}, {11, 13}};

} // namespace

CSize GetDialogBaseUnits(const std::string& faceName, int pointSize)
{
    const int pixelSize = MulDiv(pointSize, 96, 72);
    const QString family = CFont::FamilyOf(faceName);
    QFont font(family);
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    const int cx = (metrics.horizontalAdvance(QString::fromLatin1(kAlphabet)) / 26 + 1) / 2;
    int cy = metrics.ascent() + metrics.descent();
    if (family == CFont::FamilyOf("Arial")) {
        for (const HintedCell& cell : kArialHintedCells)
            if (cell.pixelSize == pixelSize)
                cy = cell.cellHeight;
    }
    return {cx, cy};
}

CRect MapDialogRect(const CRect& du, CSize base)
{
    return {MulDiv(du.left, base.cx, 4), MulDiv(du.top, base.cy, 8), MulDiv(du.right, base.cx, 4),
            MulDiv(du.bottom, base.cy, 8)};
}
