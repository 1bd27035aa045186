/*
 * Checks the output page's texts and pictures in both languages: for each kLanguages entry it sets
 * g_languageRussian, reapplies the texts and compares the filter type and slope lists, the kept
 * selections, two button pictures and one caption pixel with bitmaps loaded by id. A second test
 * shows a tweeter output losing the last high-pass slope entry, in both languages, while the
 * stored slope comes back once the speaker type is cleared.
 */
#include "OutputPageFixture.h"

#include "model/SpeakerTypes.h"

#include <string>
#include <vector>

namespace {

// Reads the drop list's entries in list order, one string per index from 0 to GetCount.
std::vector<std::string> Entries(CComBoxBtn& list)
{
    std::vector<std::string> texts;
    CDropListBox* box = list.GetDropList()->GetList();
    for (int i = 0; i < box->GetCount(); ++i) {
        std::string text;
        box->GetText(i, text);
        texts.push_back(text);
    }
    return texts;
}

// Converted to RGB32 like Grab's result, so the two images compare pixel by pixel regardless of
// their source format.
QImage Picture(UINT id)
{
    CBitmap picture;
    picture.LoadBitmap(id);
    return picture.Image().convertToFormat(QImage::Format_RGB32);
}

QImage Grab(CWnd& wnd)
{
    return wnd.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct LanguageCase {
    int russian;
    std::vector<std::string> types;
    std::string off;
    UINT background;
    UINT eqModeOff;  // EQ mode button, parametric
    UINT allBypassOn;
};

const LanguageCase kLanguages[] = {
    {0, {"Link_Ril", "Bessel", "Butter_W"}, "OFF", 286, 740, 8822},
    {1, {"Лнк/Рл", "Бессел. ", "Баттерворт"}, "Выкл", 287, 744, 7002},
};

TEST_F(OutputPageTest, LanguageTogglesTextsAndPicturesAndKeepsTheLists)
{
    // Non-default selections set before any language switch, so the checks show the lists' refill
    // keeps them.
    Out(0).EditBand(COutputDlg::kHighPass)->SetType(2, 0);
    Out(0).EditBand(COutputDlg::kLowPass)->SetSlope(4, 0);
    m_page.RefreshFromChannel();
    for (const LanguageCase& c : kLanguages) {
        g_languageRussian = c.russian;
        m_page.SetLanguageTexts();
        Pump();
        EXPECT_EQ(Entries(m_page.m_cbHpfType), c.types) << c.russian;
        EXPECT_EQ(Entries(m_page.m_cbLpfType), c.types) << c.russian;
        for (CComBoxBtn* slopes : {&m_page.m_cbHpfSlope, &m_page.m_cbLpfSlope}) {
            const std::vector<std::string> entries = Entries(*slopes);
            // Eight entries: the first is 12dB/Oct in both languages, the last is the language's
            // off text.
            ASSERT_EQ(entries.size(), 8u);
            EXPECT_EQ(entries.front(), "12dB/Oct");
            EXPECT_EQ(entries.back(), c.off) << c.russian;
        }
        EXPECT_EQ(m_page.m_cbHpfType.GetCurSel(), 2) << "kept across the refill";
        EXPECT_EQ(m_page.m_cbHpfType.GetWindowText(), c.types[2]);
        EXPECT_EQ(m_page.m_cbLpfSlope.GetCurSel(), 4);
        EXPECT_EQ(m_page.m_cbHpfSlope.GetCurSel(), 2);

        EXPECT_EQ(Grab(m_page.m_btnEqMode), Picture(c.eqModeOff)) << c.russian;
        EXPECT_EQ(Grab(m_page.m_btnAllBypass), Picture(c.allBypassOn)) << c.russian;
        const QImage page = Grab(m_page);
        // One pixel of the page compared with the same point of the language's background bitmap.
        const QPoint caption(20, 232); // the frequency row's caption
        EXPECT_EQ(page.pixel(caption), Picture(c.background).pixel(caption)) << c.russian;
    }
}

TEST_F(OutputPageTest, TweeterOutputOffersNoHighPassOff)
{
    g_outSpeakerType[0] = 7; // front right tweeter
    // Slope 7 is the last entry, the off text, which the tweeter's high-pass list does not offer.
    Out(0).EditBand(COutputDlg::kHighPass)->SetSlope(7, 0); // as an all-presets file may carry it
    Out(0).EditBand(COutputDlg::kLowPass)->SetSlope(7, 0);
    for (const LanguageCase& c : kLanguages) {
        g_languageRussian = c.russian;
        m_page.SetLanguageTexts();
        m_page.RefreshFromChannel();
        EXPECT_EQ(Entries(m_page.m_cbHpfSlope).size(), 7u);
        EXPECT_EQ(Entries(m_page.m_cbLpfSlope).size(), 8u);
        // With seven entries index 7 has no row, so nothing is selected and the box shows the off
        // text instead.
        EXPECT_EQ(m_page.m_cbHpfSlope.GetCurSel(), -1);
        EXPECT_EQ(m_page.m_cbHpfSlope.GetWindowText(), c.off);
        EXPECT_EQ(m_page.m_cbLpfSlope.GetCurSel(), 7);
    }
    g_outSpeakerType[0] = 0;
    m_page.RefreshFromChannel();
    EXPECT_EQ(Entries(m_page.m_cbHpfSlope).size(), 8u);
    // Clearing the speaker type brings back the eighth entry and the stored slope 7, which the
    // tweeter case never changed.
    EXPECT_EQ(m_page.m_cbHpfSlope.GetCurSel(), 7);
}

} // namespace
