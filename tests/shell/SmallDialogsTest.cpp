/*
 * Runs the about box, the exit prompt and the factory-reset dialog modally, with a responder set
 * through CDialog::SetModalResponder that reads their texts and then closes them by a click,
 * Enter, Esc, the close box or EndDialog(IDABORT). The tests check each dialog's texts in both
 * languages, the modal result and the prompt's m_nResult for every way of closing, the about box's
 * device version line, and that only the about box paints its background with the shared brush.
 * TearDown resets the language and the version buffer, which the cases change.
 */
#include "support/UiTestHelpers.h"

#include "model/DataDefine.h"
#include "app/AppState.h"
#include "shell/CVersionDlg.h"
#include "shell/InitDlg.h"
#include "shell/SaveData_Dlg.h"
#include "shell/SharedResources.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// None ends the dialog with IDABORT without touching it; the others act as a user would.
enum class Answer { None, Click, Enter, Escape, CloseBox };

using Texts = std::map<UINT, std::string>; // control (0: caption) -> text

// Press and release at (5, 5), inside the button.
void Click(CWnd& button)
{
    Press(button, {5, 5});
    Release(button, {5, 5});
}

// Runs the dialog; the responder reads its texts, then answers.
INT_PTR RunDialog(CDialog& dialog, Answer answer, UINT button, Texts& shown)
{
    CDialog::SetModalResponder([&](CDialog& box) {
        Activate(box);
        // A key of 0 reads the caption, any other the control with that id; each value is
        // overwritten with what the dialog shows.
        for (auto& [id, text] : shown)
            text = id ? box.GetDlgItem(id)->GetWindowText() : box.GetWindowText();
        switch (answer) {
        case Answer::None:
            box.EndDialog(IDABORT);
            break;
        case Answer::Click:
            Click(*box.GetDlgItem(button));
            break;
        case Answer::Enter:
            SendKey(box, Qt::Key_Return);
            break;
        case Answer::Escape:
            SendKey(box, Qt::Key_Escape);
            break;
        case Answer::CloseBox:
            box.GetWidget()->close();
            break;
        }
    });
    return dialog.DoModal();
}

class SmallDialogsTest : public UiTest {
protected:
    // Language and version are reset because the cases change these globals.
    void TearDown() override
    {
        g_languageRussian = 0;
        g_deviceVersion.fill(0);
        UiTest::TearDown();
    }
};

} // namespace

TEST_F(SmallDialogsTest, EveryTextInEachLanguage)
{
    const struct {
        const char* dialog;
        int russian;
        Texts texts;
    } cases[] = {
        {"about", 0,
         {{0, "About"}, {1874, "Quit"}, {1877, "Device version "}, {1875, "Software version PVNR-EV1.27"},
          {1894, "Configurator of the QRV410 amplifier"}, {1876, ""}}},
        {"about", 1,
         {{0, "О программ. "}, {1874, "Выйт. "}, {1877, "Версия устройства "}, {1875, "Версия ПО PVNR-EV1.27"},
          {1894, "Конфигуратор усилителя QRV410"}, {1876, ""}}},
        {"exit", 0,
         {{0, "Prompting"}, {IDOK, "YES"}, {2790, "NO"}, {IDCANCEL, "Cancel"},
          {2774, "Whether to save the current Presets file?"}}},
        {"exit", 1,
         {{0, "Сообщение"}, {IDOK, "Да"}, {2790, "Нет"}, {IDCANCEL, "Отмена"}, {2774, "Сохранить настройки?"}}},
        {"reset", 0,
         {{0, "Warning!"}, {2837, "Warning! "}, {2836, "   This operation will restore factory Settings"},
          {IDOK, "OK"}, {IDCANCEL, "Quit"}}},
        {"reset", 1,
         {{0, "Ахтунг!"}, {2837, "Ахтунг!"}, {2836, "Эта операция восстановит заводские настройк. "}, {IDOK, "OK"},
          {IDCANCEL, "Выйт. "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << " russian " << c.russian);
        g_languageRussian = c.russian;
        CCVersionDlg about;
        CSaveData_Dlg exitPrompt;
        CInitDlg reset;
        // All three dialogs are built each pass; only the one named by the case runs.
        CDialog& dialog = std::string(c.dialog) == "about" ? static_cast<CDialog&>(about)
                          : std::string(c.dialog) == "exit" ? static_cast<CDialog&>(exitPrompt)
                                                             : static_cast<CDialog&>(reset);
        Texts shown;
        // Every expected id enters shown with an empty text, so map equality checks both the set
        // of ids and their texts.
        for (const auto& [id, text] : c.texts)
            shown[id];
        RunDialog(dialog, Answer::None, 0, shown);
        EXPECT_EQ(shown, c.texts);
    }
}

TEST_F(SmallDialogsTest, ExitPromptResultForEveryWayOfClosingIt)
{
    // NO ends the modal loop with IDCANCEL like Cancel, so only m_nResult, 7 against 2, tells them
    // apart; with no answer it is 1 and DoModal gives IDABORT.
    const struct {
        Answer answer;
        UINT button;
        int result;
        INT_PTR modal;
    } cases[] = {
        {Answer::Click, IDOK, 6, IDOK},          {Answer::Click, 2790, 7, IDCANCEL},
        {Answer::Click, IDCANCEL, 2, IDCANCEL},  {Answer::Enter, 0, 6, IDOK},
        {Answer::Escape, 0, 2, IDCANCEL},        {Answer::CloseBox, 0, 2, IDCANCEL},
        {Answer::None, 0, 1, IDABORT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "answer " << static_cast<int>(c.answer) << " button " << c.button);
        CSaveData_Dlg prompt;
        Texts none;
        EXPECT_EQ(RunDialog(prompt, c.answer, c.button, none), c.modal);
        EXPECT_EQ(prompt.m_nResult, c.result);
    }
}

TEST_F(SmallDialogsTest, FactoryResetAndAboutResults)
{
    // The reset dialog maps OK and Enter to IDOK and Cancel, Esc and the close box to IDCANCEL;
    // the about box's Quit button ends it with IDOK.
    const struct {
        bool about;
        Answer answer;
        UINT button;
        INT_PTR result;
    } cases[] = {
        {false, Answer::Click, IDOK, IDOK},          {false, Answer::Click, IDCANCEL, IDCANCEL},
        {false, Answer::Enter, 0, IDOK},             {false, Answer::Escape, 0, IDCANCEL},
        {false, Answer::CloseBox, 0, IDCANCEL},      {true, Answer::Click, 1874, IDOK},
        {true, Answer::Escape, 0, IDCANCEL},         {true, Answer::CloseBox, 0, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "about " << c.about << " answer " << static_cast<int>(c.answer));
        CInitDlg reset;
        CCVersionDlg about;
        Texts none;
        EXPECT_EQ(RunDialog(c.about ? static_cast<CDialog&>(about) : reset, c.answer, c.button, none), c.result);
    }
}

TEST_F(SmallDialogsTest, AboutShowsTheDeviceVersionTrimmedToElevenCharacters)
{
    const struct {
        const char* stored; // 12 bytes at most
        const char* shown;
    } cases[] = {
        {"ZIVO-VE1.00", "ZIVO-VE1.00"},
        {"  ZIVO-VE1.0", "ZIVO-VE1."}, // the twelfth byte is never read
        {"            ", ""},           // blanked after a version mismatch
        {"", ""},
    };
    // The shown version is the first eleven bytes with blanks trimmed: "  ZIVO-VE1.0" keeps "
    // ZIVO-VE1." and shows "ZIVO-VE1.".
    for (const auto& c : cases) {
        g_deviceVersion.fill(0);
        // The text is copied without a terminator into the zeroed buffer; an empty text copies
        // nothing.
        std::copy_n(c.stored, std::strlen(c.stored), g_deviceVersion.begin());
        CCVersionDlg about;
        Texts shown{{1877, ""}};
        RunDialog(about, Answer::None, 0, shown);
        EXPECT_EQ(shown[1877], std::string("Device version ") + c.shown) << '"' << c.stored << '"';
    }
}

TEST_F(SmallDialogsTest, OnlyTheAboutBoxPaintsItsBackgroundWithTheSharedBrush)
{
    // The shared brush is created once, before both dialogs run.
    CreateBackgroundBrush();
    for (bool about : {true, false}) {
        CCVersionDlg aboutBox;
        CInitDlg reset;
        QColor corner;
        CDialog::SetModalResponder([&](CDialog& box) {
            Activate(box);
            // Pixel (3, 3) of a grab of the dialog's widget samples its background near the
            // corner.
            corner = box.GetWidget()->grab().toImage().pixelColor(3, 3);
            box.EndDialog(IDCANCEL);
        });
        (about ? static_cast<CDialog&>(aboutBox) : reset).DoModal();
        // Only the about box gives that colour.
        EXPECT_EQ(corner == QColor(227, 228, 238), about) << (about ? "about" : "reset");
    }
}
