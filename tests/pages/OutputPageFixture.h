#pragma once
// The output page hosted in a test parent window over a fresh model, shown
// and refreshed as the main view leaves it after its start-up.
#include "support/UiTestHelpers.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "model/StartupDefaults.h"
#include "pages/output/OutputDlg.h"
#include "platform/core/AppState.h"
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
        Pump();
    }

    void TearDown() override
    {
        g_curveShown.fill(0);
        UiTest::TearDown();
    }

    CKTV_OutData& Out(int i) { return *m_root->GetOutData(i); }
    const CFilter& Band(int output, int b) { return *Out(output).GetBand(b); }

    std::unique_ptr<CKTV_Data> m_root;
    CWnd m_host;
    COutputDlg m_page;
};
