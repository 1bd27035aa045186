#pragma once
// The input pages over a fresh model: the mixer opened modeless (as its
// modal run would open it) beside a view that records what the page posts
// it instead of handling it.
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "model/StartupDefaults.h"
#include "pages/input/MixInPutCom.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "support/PlaceholderPage.h"
#include "shell/QRV410View.h"
#include "shell/SharedResources.h"

#include <memory>
#include <vector>

// The view as the pages see it: every WM_MIX_ROUTE_CHANGED is kept, then
// handled as the view handles it, over a placeholder output page.
class CRecordingView : public CQRV410View {
public:
    CRecordingView() { m_pageOutput = std::make_unique<CPlaceholderPage>(); }
    CPlaceholderPage& Page() { return static_cast<CPlaceholderPage&>(*m_pageOutput); }
    BOOL CreateRecorder() { return CWnd::Create(nullptr, CRect(0, 0, 20, 20), 0, WS_POPUP); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MIX_ROUTE_CHANGED) {
            int output = 0;
            int row = 0;
            DecodeMixRoute(wParam, output, row);
            m_routes.push_back({output, row, static_cast<int>(lParam)});
        }
        return CQRV410View::WindowProc(message, wParam, lParam);
    }
    struct Route {
        int output, row, level;
        bool operator==(const Route&) const = default;
    };
    std::vector<Route> m_routes;
};

class InputPagesTest : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        CreateSharedFonts();
        CreateBackgroundBrush();
    }

    void SetUp() override
    {
        UiTest::SetUp();
        InitAllData();
        ResetLinkTables();
        g_online = 0;
        g_languageRussian = 0;
        g_inputSettings[0] = 1;
        m_root = std::make_unique<CKTV_Data>();
        ASSERT_TRUE(m_view.CreateRecorder());
    }

    void TearDown() override
    {
        if (m_mixer && m_mixer->IsWindow())
            m_mixer->DestroyWindow();
        m_mixer.reset();
        ResetLinkTables();
        g_online = 0;
        g_languageRussian = 0;
        UiTest::TearDown();
    }

    CMixInPutCom& OpenMixer()
    {
        m_mixer = std::make_unique<CMixInPutCom>();
        m_mixer->m_pView = &m_view;
        m_mixer->m_pData = m_root.get();
        EXPECT_TRUE(m_mixer->Create(CMixInPutCom::IDD, nullptr));
        m_mixer->MoveWindow(0, 0, CMixInPutCom::kWidth, CMixInPutCom::kHeight);
        m_mixer->ShowWindow(SW_SHOW);
        Activate(*m_mixer);
        Pump();
        return *m_mixer;
    }

    void Pair(int k) { g_outPaired[2 * k] = g_outPaired[2 * k + 1] = 1; }

    // Typed into a field as a user does, then the focus leaves it.
    void TypeInto(CNumEdit& field, const QString& text)
    {
        user::Click(field, {4, 4});
        user::Type(field, text);
        m_mixer->SetFocus();
        Pump();
    }

    CKTV_OutData& Out(int i) { return *m_root->GetOutData(i); }

    std::unique_ptr<CKTV_Data> m_root;
    CRecordingView m_view;
    std::unique_ptr<CMixInPutCom> m_mixer;
};
