#pragma once
// The output page hosted in a test parent window over a fresh model, shown
// and refreshed as the main view leaves it after its start-up.
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "model/StartupDefaults.h"
#include "pages/output/OutputDlg.h"
#include "app/AppState.h"
#include "shell/SharedResources.h"

#include <memory>

class OutputPageTest : public UiTest {
protected:
    static void SetUpTestSuite() { CreateSharedFonts(); }

    void SetUp() override
    {
        UiTest::SetUp();
        InitAllData();
        ResetLinkTables();
        g_online = 0;
        g_languageRussian = 0;
        m_root = std::make_unique<CKTV_Data>();
        ASSERT_TRUE(m_host.Create(nullptr, CRect(0, 0, 1204, 699), 0, WS_POPUP));
        ASSERT_TRUE(m_page.CreatePage(&m_host));
        m_page.AttachData(m_root.get());
        m_page.MoveWindow(0, 0, 1200, 661);
        m_page.SetLanguageTexts();
        m_page.ShowPage(SW_SHOW);
        m_page.RefreshFromChannel();
        m_host.ShowWindow(SW_SHOW);
        Activate(m_host);
        user::Move(m_host, {1190, 650}); // off the graph and the controls
        Pump();
    }

    // Typed into an edit as a user does: a click into it (which selects its
    // text), the keys, and the focus leaving it, which commits the text.
    void TypeInto(CNumEdit& edit, const QString& text)
    {
        user::Click(edit, {4, 4});
        user::Type(edit, text);
        m_page.SetFocus();
        Pump();
    }

    void Click(CWnd& wnd) { user::Click(wnd, {4, 4}); Pump(); }

    // Outputs 0..9 into link group numbers (0 none); paired outputs marked.
    void Link(std::initializer_list<int> groups, std::initializer_list<int> paired = {})
    {
        int i = 0;
        for (int g : groups)
            g_outLinkGroup[static_cast<std::size_t>(i++)] = g;
        for (int p : paired)
            g_outPaired[p] = 1;
    }

    void TearDown() override
    {
        g_curveShown.fill(0);
        for (auto& group : g_outLinkGroup)
            group = 0;
        ResetLinkTables();
        g_online = 0;
        g_curOutput = 0;
        UiTest::TearDown();
    }

    CKTV_OutData& Out(int i) { return *m_root->GetOutData(i); }
    const CFilter& Band(int output, int b) { return *Out(output).GetBand(b); }

    std::unique_ptr<CKTV_Data> m_root;
    CWnd m_host;
    COutputDlg m_page;
};
