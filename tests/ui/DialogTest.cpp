/*
 * Checks dialogs built from a fixed template served by CTestResources. It covers layout in the
 * dialog units of the template's font, binding of members by id, keyboard navigation, and a
 * modeless child dialog. Run installs a modal responder that activates the dialog and hands it to
 * a test lambda, which ends it with a key or EndDialog so DoModal returns a result. CTestDialog
 * logs every key-down its PreTranslateMessage sees and can swallow one chosen key. This shows the
 * order in which the dialog and a control that wants all keys receive input. TearDown clears the
 * responder and reinstalls the application's resources.
 */
#include "support/UiTestHelpers.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Resources.h"
#include "resources/AppResources.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 9000;
constexpr UINT kChildTemplate = 9001;
constexpr UINT kEdit = 100;
constexpr UINT kLabel = 101;
constexpr UINT kHidden = 102;
constexpr UINT kKeyWnd = 103;
// Style of a visible control that Tab can reach.
constexpr DWORD kVisibleTab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

class CTestResources : public CResourceProvider {
public:
    QImage Picture(UINT) override { return {}; }
    const DialogTemplate* Dialog(UINT id) override
    {
        // The Hidden button lacks WS_VISIBLE, so Tab skips it. BS_DEFPUSHBUTTON makes OK the
        // button Enter presses. The KeyWnd control is the one DoDataExchange binds to m_keyWnd.
        static const DialogTemplate dialog{kTemplate, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 200, 100,
                                           "Test", "Arial", 8,
                                           {
                                               {IDOK, "BUTTON", kVisibleTab | BS_DEFPUSHBUTTON, 10, 70, 50, 14, "OK"},
                                               {IDCANCEL, "BUTTON", kVisibleTab, 70, 70, 50, 14, "Cancel"},
                                               {kEdit, "EDIT", kVisibleTab | ES_CENTER, 10, 10, 80, 12, ""},
                                               {kLabel, "STATIC", WS_CHILD | WS_VISIBLE, 10, 30, 80, 8, "Label"},
                                               {kHidden, "BUTTON", WS_CHILD | WS_TABSTOP, 130, 70, 50, 14, "Hidden"},
                                               {kKeyWnd, "KeyWnd", kVisibleTab, 10, 45, 40, 10, ""},
                                           }};
        // An empty child template at (4, 8) in dialog units, 40 x 16, in Arial 7.
        static const DialogTemplate child{kChildTemplate, WS_CHILD | DS_SETFONT, 4, 8, 40, 16, "", "Arial", 7, {}};
        // Any other id gives null, which DoModal reports as -1.
        return id == kTemplate ? &dialog : id == kChildTemplate ? &child : nullptr;
    }
    const char* String(UINT) override { return nullptr; }
    bool Cursor(UINT, QCursor*) override { return false; }
};

// A control that handles every key itself and records them.
class CKeyWnd : public CWnd {
public:
    // Wanting all keys keeps Tab, Enter and arrows from driving dialog navigation, so they reach
    // OnKeyDown.
    UINT OnGetDlgCode() override { return DLGC_WANTALLKEYS; }
    std::vector<UINT> m_keys;

protected:
    void OnKeyDown(UINT nChar, UINT, UINT) override { m_keys.push_back(nChar); }
};

class CTestDialog : public CDialog {
public:
    CTestDialog() : CDialog(kTemplate) {}
    CEdit m_edit;
    CKeyWnd m_keyWnd;
    // Target window and virtual key of each WM_KEYDOWN seen, in order of arrival.
    std::vector<std::pair<CWnd*, UINT>> m_preTranslated;
    UINT m_eatKey = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) {
            m_preTranslated.emplace_back(pMsg->hwnd, static_cast<UINT>(pMsg->wParam));
            // Returning TRUE marks the key as handled, so the focused control never receives it.
            if (pMsg->wParam == m_eatKey)
                return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Attaches the members to the template's controls by id, so GetDlgItem returns these very
        // members.
        DDX_Control(pDX, kEdit, m_edit);
        DDX_Control(pDX, kKeyWnd, m_keyWnd);
    }
};

class DialogTest : public testing::Test {
protected:
    void SetUp() override { SetResourceProvider(&m_resources); }
    void TearDown() override
    {
        // A responder left installed would answer the next test's modal dialogs.
        CDialog::SetModalResponder(nullptr);
        RegisterAppResources();
    }
    // Runs the dialog modally; answer acts on it once it shows.
    INT_PTR Run(CTestDialog& dialog, const std::function<void(CTestDialog&)>& answer)
    {
        // Captures the dialog and answer by reference. The responder runs once DoModal shows the
        // dialog, activates it, then lets answer act on it.
        CDialog::SetModalResponder([&](CDialog&) {
            Activate(dialog);
            answer(dialog);
        });
        return dialog.DoModal();
    }
    CTestResources m_resources;
};

// Maps the child's screen rectangle back into the parent's client coordinates.
CRect ChildRect(CWnd& parent, UINT id)
{
    CRect rect;
    parent.GetDlgItem(id)->GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

} // namespace

TEST_F(DialogTest, IsLaidOutInDialogUnitsOfItsFontAndBindsItsMembers)
{
    CTestDialog dialog;
    const INT_PTR result = Run(dialog, [](CTestDialog& d) {
        CRect client;
        d.GetClientRect(&client);
        // 200 x 100 units at 6 x 13: width 200 * 6 / 4 = 300, height 100 * 13 / 8 = 162.5, shown
        // as 163. The edit's top is 10 * 13 / 8 = 16.25, giving 16.
        EXPECT_EQ(client, CRect(0, 0, 300, 163)); // Arial 8: 6 x 13
        EXPECT_EQ(ChildRect(d, kEdit), CRect(15, 16, 135, 36));
        EXPECT_EQ(ChildRect(d, IDCANCEL), CRect(105, 114, 180, 137));
        EXPECT_EQ(d.GetDlgItem(kEdit), &d.m_edit);
        EXPECT_EQ(d.GetDlgItem(kKeyWnd), &d.m_keyWnd);
        EXPECT_EQ(d.GetDlgItem(kLabel)->GetWindowText(), "Label");
        EXPECT_FALSE(d.GetDlgItem(kHidden)->IsWindowVisible());
        EXPECT_EQ(d.GetWindowText(), "Test");
        // Escape ends the dialog with IDCANCEL, checked after DoModal returns.
        SendKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, TabMovesAmongVisibleTabStopsAndEnterPressesTheDefaultButton)
{
    CTestDialog dialog;
    std::vector<CWnd*> focusOrder;
    const INT_PTR result = Run(dialog, [&](CTestDialog& d) {
        focusOrder.push_back(CWnd::GetFocus());
        // From OK, four Tabs reach Cancel, the edit, then the key window, skipping Hidden. The
        // fourth Tab stays on the key window because it keeps Tab for itself.
        for (int i = 0; i < 4; ++i) {
            SendKey(d, Qt::Key_Tab);
            focusOrder.push_back(CWnd::GetFocus());
        }
        d.m_edit.SetFocus();
        // Shift+Tab from the edit steps back to Cancel.
        SendKey(d, Qt::Key_Backtab, {}, Qt::ShiftModifier);
        focusOrder.push_back(CWnd::GetFocus());
        d.m_edit.SetFocus();
        // Enter in the edit presses the default OK button, so DoModal returns IDOK.
        SendKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(focusOrder.size(), 6u);
    EXPECT_EQ(focusOrder[0]->GetDlgCtrlID(), static_cast<UINT>(IDOK)) << "the first tab stop starts with the focus";
    EXPECT_EQ(focusOrder[1]->GetDlgCtrlID(), static_cast<UINT>(IDCANCEL));
    EXPECT_EQ(focusOrder[2], &dialog.m_edit);
    EXPECT_EQ(focusOrder[3], &dialog.m_keyWnd) << "hidden button skipped";
    EXPECT_EQ(focusOrder[4], &dialog.m_keyWnd) << "a control that wants all keys keeps Tab";
    EXPECT_EQ(focusOrder[5]->GetDlgCtrlID(), static_cast<UINT>(IDCANCEL));
}

TEST_F(DialogTest, AControlThatWantsAllKeysGetsThemAfterThePreTranslateChain)
{
    CTestDialog dialog;
    dialog.m_eatKey = VK_HOME;
    const INT_PTR result = Run(dialog, [](CTestDialog& d) {
        d.m_keyWnd.SetFocus();
        // Enter and Tab would otherwise press OK or move focus. Here they reach the key window,
        // since it wants all keys.
        SendKey(d, Qt::Key_Return);
        SendKey(d, Qt::Key_Tab);
        SendKey(d, Qt::Key_Home);
        SendKey(d, Qt::Key_Up);
        d.EndDialog(42);
    });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(dialog.m_keyWnd.m_keys, (std::vector<UINT>{VK_RETURN, VK_TAB, VK_UP})) << "Home was eaten by the dialog";
    // All four keys passed through the pre-translate chain, Home included, before the control got
    // the ones not eaten.
    ASSERT_EQ(dialog.m_preTranslated.size(), 4u);
    EXPECT_EQ(dialog.m_preTranslated[0], std::make_pair(static_cast<CWnd*>(&dialog.m_keyWnd), UINT(VK_RETURN)));
}

TEST_F(DialogTest, AModelessChildDialogSitsInItsParentAtItsTemplatePosition)
{
    CRecordingWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 300, 200), 0, WS_POPUP));
    CDialog child(kChildTemplate);
    ASSERT_TRUE(child.Create(kChildTemplate, &parent));
    EXPECT_EQ(child.GetParent(), &parent);
    // Position (4, 8), size 40 x 16 at 5 x 12: left 4 * 5 / 4 = 5, top 8 * 12 / 8 = 12, right 44 *
    // 5 / 4 = 55, bottom 24 * 12 / 8 = 36.
    EXPECT_EQ(ChildRect(parent, 0), CRect(5, 12, 55, 36)); // Arial 7: 5 x 12
    EXPECT_EQ(child.GetBaseUnits(), CSize(5, 12));
    EXPECT_EQ(CDialog(12345).DoModal(), -1) << "a missing template";
}
