#pragma once
// What the button tests share: pictures of one colour registered by id for
// the life of a test, and reading the size and the look of a window.
#include "support/UiTestHelpers.h"

#include "platform/ui/Brush.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Resources.h"

#include <QImage>

#include <algorithm>
#include <span>

struct TestPicture {
    UINT id;
    int width;
    int height;
    COLORREF colour;
    int alpha = 255;
};

class CScopedPictures {
public:
    explicit CScopedPictures(std::span<const TestPicture> pictures) : m_pictures(pictures)
    {
        for (const TestPicture& p : m_pictures) {
            QImage image(p.width, p.height, p.alpha == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
            QColor colour = QColorFromRef(p.colour);
            colour.setAlpha(p.alpha);
            image.fill(colour);
            RegisterPicture(p.id, image);
        }
    }
    ~CScopedPictures()
    {
        for (const TestPicture& p : m_pictures)
            RegisterPicture(p.id, QImage());
    }
    CScopedPictures(const CScopedPictures&) = delete;
    CScopedPictures& operator=(const CScopedPictures&) = delete;

    // Null for an id not registered here.
    const TestPicture* Find(UINT id) const
    {
        auto it = std::find_if(m_pictures.begin(), m_pictures.end(), [&](const TestPicture& p) { return p.id == id; });
        return it == m_pictures.end() ? nullptr : &*it;
    }
    COLORREF ColourOf(UINT id, COLORREF none) const
    {
        const TestPicture* p = Find(id);
        return p ? p->colour : none;
    }
    CSize SizeOf(UINT id) const
    {
        const TestPicture* p = Find(id);
        return p ? CSize(p->width, p->height) : CSize();
    }

private:
    std::span<const TestPicture> m_pictures;
};

inline CSize ClientSize(const CWnd& wnd)
{
    CRect client;
    wnd.GetClientRect(&client);
    return client.Size();
}

// What the user sees at a client point of a window: its page grabbed whole.
inline COLORREF SeenOnPage(CWnd& page, const CWnd& wnd, CPoint at)
{
    Pump();
    wnd.ClientToScreen(&at);
    page.ScreenToClient(&at);
    return RefFromQColor(page.GetWidget()->grab().toImage().pixelColor(at.x, at.y));
}
