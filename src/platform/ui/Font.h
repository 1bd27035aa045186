#pragma once
// A font described the original platform's way. A negative height is the
// character height in pixels, a positive one the cell height (ascent plus
// descent) as the font-creation call takes it; a width other than 0 is the
// average character width the glyphs are stretched to (the system font's is
// 7). The process draws at 96 dots per inch. Arial and the platform's sans-serif dialog faces are drawn with
// Liberation Sans, which has Arial's metrics. Text is laid out glyph by glyph,
// without kerning, as the original platform lays it out.
#include "platform/ui/GdiObject.h"

#include <QFont>

#include <memory>

#include <string>

struct LOGFONT {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0; // 400 normal, 500 medium, 700 bold; 0 = normal
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 1;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    std::string lfFaceName;
};

enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, NONANTIALIASED_QUALITY = 3 };
enum : BYTE { FF_SWISS = 0x20, VARIABLE_PITCH = 2 };
enum : int { FW_NORMAL = 400, FW_MEDIUM = 500, FW_BOLD = 700 };

class CGlyphCache;

class CFont : public CGdiObject {
public:
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename);
    BOOL CreateFontIndirect(const LOGFONT& logFont);
    // nPointSize in tenths of a point.
    BOOL CreatePointFont(int nPointSize, const char* lpszFaceName);
    BOOL GetLogFont(LOGFONT* pLogFont) const;
    void DeleteObject();
    bool IsCreated() const { return m_bCreated; }
    // The Qt font; the application's default font while none was created.
    const QFont& GetQFont() const { return m_font; }
    // The font's glyphs as the device context lays text out with them.
    std::shared_ptr<CGlyphCache> Glyphs() const;

    // The Qt font of a description.
    static QFont MakeQFont(const LOGFONT& logFont);
    // The family that draws a face name of the original platform.
    static QString FamilyOf(const std::string& faceName);
    // The pixel size (em) of a cell height of that face.
    static int PixelSizeOfCell(const QString& family, int cellHeight);

private:
    LOGFONT m_logFont;
    QFont m_font;
    mutable std::shared_ptr<CGlyphCache> m_glyphs;
    bool m_bCreated = false;
};
