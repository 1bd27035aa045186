// Messages that carry a text from a worker, and posting while a window goes.
#include "support/UiTestHelpers.h"

#include <atomic>
#include <thread>

namespace {

constexpr UINT kStatus = WM_USER + 3;

} // namespace

TEST(PostedText, ArrivesWithItsTextInPostingOrder)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, WS_POPUP));
    std::vector<std::string> texts;
    wnd.OnMessage(kStatus, [&](WPARAM, LPARAM lParam) {
        texts.push_back(MessageText(lParam));
        return LRESULT(0);
    });
    const HWND handle = wnd.m_hWnd;
    std::thread worker([handle] {
        for (int i = 0; i < 20; ++i)
            CWnd::PostTextMessageTo(handle, kStatus, 0, "step " + std::to_string(i));
    });
    worker.join();
    ASSERT_TRUE(WaitUntil([&] { return texts.size() == 20; }));
    EXPECT_EQ(texts.front(), "step 0");
    EXPECT_EQ(texts.back(), "step 19");
}

TEST(PostedText, IsFreedWhenTheWindowGoesFirst)
{
    HWND handle = 0;
    {
        CRecordingWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, WS_POPUP));
        handle = wnd.m_hWnd;
        ASSERT_TRUE(wnd.PostTextMessage(kStatus, 0, std::string(1000, 'x'))); // still queued when the window goes
    }
    EXPECT_FALSE(CWnd::PostTextMessageTo(handle, kStatus, 0, "late"));
    Pump(); // nothing is delivered; the leak checker of the sanitizer tree sees every text freed
}

TEST(PostedText, WorkersMayPostToAWindowWhileItIsDestroyed)
{
    std::atomic<bool> stop{false};
    auto wnd = std::make_unique<CRecordingWnd>();
    ASSERT_TRUE(wnd->Create(nullptr, CRect(0, 0, 10, 10), 0, WS_POPUP));
    CMessageTarget* target = wnd.get();
    std::thread worker([&] {
        while (!stop)
            target->PostMessage(kStatus, 0, 0);
    });
    RunEventsFor(20);
    wnd->DestroyWindow(); // the handle goes while the worker reads it
    RunEventsFor(20);
    stop = true;
    worker.join();
    EXPECT_EQ(wnd->m_hWnd, 0u);
    Pump();
}
