// The curve toggles show their pictures as they are: the output's name is
// part of each picture, and nothing is written over it.
#include "OutputPageFixture.h"

#include "platform/ui/Resources.h"

#include <QImage>

TEST_F(OutputPageTest, CurveTogglesShowTheirPicturesUntouched)
{
    CChangnal_Line& panel = m_page.m_dlgCurves;
    for (int c = 0; c < CChangnal_Line::kToggles; ++c) {
        const QImage picture = LoadPicture(CChangnal_Line::kFirstPicture + 3 * c).convertToFormat(QImage::Format_RGB32);
        const QImage shown = panel.Toggle(c).GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, picture) << "CH" << c + 1;
    }
}
