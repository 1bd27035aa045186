/*
 * Checks the application's message box as reached through AfxMessageBox once the routing is
 * installed. It covers the caption picked by the kind argument, the button labels picked by the
 * button type and the language flag, centring of the one visible button, and the result each
 * answer returns. Each box is handled by a modal responder set just before the call. The responder
 * records what the box shows, then clicks, presses a key, or does nothing and lets a timed box
 * close by itself. TearDown removes the responder and the handler and resets the language, so
 * later tests see ordinary boxes.
 */
#include "support/UiTestHelpers.h"

#include "app/AppState.h"
#include "platform/ui/MessageBoxRoute.h"
#include "shell/MessageBox.h"

#include <gtest/gtest.h>

namespace {

enum class Answer { First, Second, Escape, Enter };

struct BoxCase {
    int kind;
    UINT type;
    bool russian;
    std::string caption;
    std::string first;  // empty: hidden
    std::string second; // empty: hidden
    Answer answer;
    int result;
};

// What the responder read from the box; an empty button text means that button was hidden.
struct Shown {
    std::string caption, text, first, second;
    bool firstCentred = false, secondCentred = false;
};

std::string VisibleText(CWnd& dialog, UINT id)
{
    CWnd* button = dialog.GetDlgItem(id);
    // A hidden button reads as an empty string, which matches the empty entries in BoxCase.
    return button->IsWindowVisible() ? button->GetWindowText() : "";
}

bool Centred(CWnd& dialog, UINT id)
{
    CRect window, button;
    dialog.GetWindowRect(&window);
    dialog.GetDlgItem(id)->GetWindowRect(&button);
    dialog.ScreenToClient(&button);
    // A button counts as centred when its left edge, in client coordinates, is half the leftover
    // width. For a 300-wide window and an 80-wide button that is (300 - 80) / 2 = 110.
    return button.left == (window.Width() - button.Width()) / 2;
}

void Click(CWnd& button)
{
    Press(button, {5, 5});
    Release(button, {5, 5});
}

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override { InstallMessageBoxRouting(); }
    void TearDown() override
    {
        CDialog::SetModalResponder(nullptr);
        SetMessageBoxHandler(nullptr);
        g_languageRussian = 0;
    }
    // Shows a box through the routing point; the responder looks and answers.
    int Show(const std::string& text, UINT type, int kind, std::optional<Answer> answer, Shown& shown)
    {
        // The responder runs while AfxMessageBox is modal, so it reads the live box; with no
        // answer it returns at once and the box must close on its own.
        CDialog::SetModalResponder([&, answer](CDialog& box) {
            Activate(box);
            shown = {box.GetWindowText(), box.GetDlgItem(1001)->GetWindowText(), VisibleText(box, IDOK),
                     VisibleText(box, IDCANCEL), Centred(box, IDOK), Centred(box, IDCANCEL)};
            if (!answer)
                return;
            switch (*answer) {
            case Answer::First:
                Click(*box.GetDlgItem(IDOK));
                break;
            case Answer::Second:
                Click(*box.GetDlgItem(IDCANCEL));
                break;
            case Answer::Escape:
                SendKey(box, Qt::Key_Escape);
                break;
            case Answer::Enter:
                SendKey(box, Qt::Key_Return);
                break;
            }
        });
        // The kind goes in as the third argument; negative kinds are cast to UINT as they stand.
        return AfxMessageBox(text, type, static_cast<UINT>(kind));
    }
};

} // namespace

TEST_F(MessageBoxTest, CaptionKindButtonsAndLanguageGiveTheTextsAndTheResult)
{
    // Each row gives kind, button type, language, the expected caption, the labels of the first
    // and second buttons, the answer and the result. The Escape rows show Escape giving IDOK on an
    // OK box and IDNO on a yes/no box. The Enter row with type 6 shows the hidden default button
    // returning IDCANCEL. The last row expects OK and Cancel with the first button returning
    // IDCANCEL.
    const BoxCase cases[] = {
        {0, MB_OK, false, "Z3L", "OK", "", Answer::First, IDOK},
        {0, MB_OK, false, "Z3L", "OK", "", Answer::Escape, IDOK},
        {-3, MB_OKCANCEL, false, "Prompting", "OK", "Cancel", Answer::Second, IDCANCEL},
        {-3, MB_OKCANCEL, true, "Prompting", "OK", "Отмена", Answer::First, IDOK},
        {-2, MB_YESNO, false, "Сообщени. ", "YES", "NO", Answer::First, IDYES},
        {-2, MB_YESNO, false, "Сообщени. ", "YES", "NO", Answer::Escape, IDNO},
        {-4, MB_YESNO, false, "Ахтунг!", "YES", "NO", Answer::Second, IDNO},
        {-4, MB_YESNO, true, "Ахтунг!", "Да", "Нет", Answer::Enter, IDYES},
        {-5, 6, true, "Warning", "", "Отмена", Answer::Second, IDCANCEL},
        {0, 6, false, "Z3L", "", "Quit", Answer::Enter, IDCANCEL}, // the hidden default button sets nothing
        {2000, MB_OK, true, "Сообщени. ", "OK", "", Answer::First, IDOK},
        {2001, MB_YESNO, false, "Warning", "YES", "NO", Answer::Second, IDNO},
        {-5, MB_OK | MB_ICONERROR, false, "Warning", "OK", "Cancel", Answer::First, IDCANCEL},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " type " << c.type << " russian " << c.russian);
        g_languageRussian = c.russian ? 1 : 0;
        Shown shown;
        EXPECT_EQ(Show("The text", c.type, c.kind, c.answer, shown), c.result);
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.text, "The text");
        EXPECT_EQ(shown.first, c.first);
        EXPECT_EQ(shown.second, c.second);
        // With one button hidden, the remaining one must sit in the middle.
        if (c.first.empty()) {
            EXPECT_TRUE(shown.secondCentred);
        }
        if (c.second.empty()) {
            EXPECT_TRUE(shown.firstCentred);
        }
    }
}

TEST_F(MessageBoxTest, TimedKindsCloseByThemselvesWithTheirResult)
{
    Shown shown;
    // Kind 2000 closes itself with IDOK under the caption "Prompting", while kind 60 closes with
    // IDCANCEL and keeps the given caption.
    EXPECT_EQ(Show("Saved", MB_OK, 2000, std::nullopt, shown), IDOK);
    EXPECT_EQ(shown.caption, "Prompting");
    EXPECT_EQ(Show("Continue?", MB_OKCANCEL, 60, std::nullopt, shown), IDCANCEL);
    EXPECT_EQ(shown.caption, "Z3L") << "any other kind keeps the caption given";
}

TEST_F(MessageBoxTest, AppMessageBoxShowsTheCaptionOfItsKind)
{
    Shown shown;
    CDialog::SetModalResponder([&](CDialog& box) {
        shown.caption = box.GetWindowText();
        box.EndDialog(IDOK);
    });
    // The direct entry point takes the kind as its last argument; -5 gives "Warning", the same
    // caption as in the table above.
    AppMessageBox(nullptr, "No connection can be opened", "Torvik", MB_OK, 0, -5);
    EXPECT_EQ(shown.caption, "Warning");
}
