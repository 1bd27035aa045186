#pragma once
// The main view with the real output page on its tab, in front of the
// simulated amplifier (see ViewHarness.h), and what the page tests read back
// from the amplifier's current image.
#include "e2e/gui/ViewHarness.h"

#include "model/BlockLayouts.h"
#include "model/DataDefine.h"
#include "model/ImageBytes.h"
#include "model/LinkTables.h"
#include "pages/output/OutputPageRegistration.h"
#include "shell/SharedResources.h"

class PageViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CreateSharedFonts();
        CreateBackgroundBrush();
        RegisterOutputPage();
    }
    void TearDown() override
    {
        SetOutputPageFactory(nullptr);
        for (auto& group : g_outLinkGroup)
            group = 0;
        ResetLinkTables();
        g_curOutput = 0;
        UiTest::TearDown();
    }

    // A byte and a 16-bit value of output o's block in the amplifier's current image.
    static int AmpOutByte(CAmpSimulator& amp, int output, int at)
    {
        return amp.WithModel([&](CAmpModel& m) { return int(m.Image(0).at(OUT_OFFSET + output * OUT_SIZE + at)); });
    }
    static int AmpOutWord(CAmpSimulator& amp, int output, int at)
    {
        return amp.WithModel(
            [&](CAmpModel& m) { return int(GetInt16(m.Image(0).data() + OUT_OFFSET + output * OUT_SIZE + at)); });
    }
};
