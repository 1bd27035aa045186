// A write that asks to be reported is reported once the amplifier accepted
// it, and not while the amplifier refuses it.
#include "link/KTVCommand.h"

#include "ReplyFrames.h"
#include "app/WindowMessages.h"
#include "support/LinkGlobals.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

TEST(DoneMessageTest, PostedOnAcceptanceOnly)
{
    ResetLinkGlobals();
    CMessageRecorder view;
    CKTVCommand command;
    command.SetOwner(&view);
    auto reset = BuildSystemWritePacket(SYS_FACTORY_RESET, 0);
    reset->SetDoneMessage(WM_FACTORY_RESET_DONE);
    command.PushPacket(std::move(reset));
    command.PushPacket(BuildSystemWritePacket(SYS_SETTINGS, 0));
    const auto feed = [&](BYTE code) {
        const auto frame = Frame(code, 0, TYPE_SYSTEM, SYS_FACTORY_RESET, 0);
        command.OnNetBytes(frame.data(), static_cast<int>(frame.size()));
    };

    feed(REPLY_ERROR);
    EXPECT_EQ(view.Count(WM_FACTORY_RESET_DONE), 0);
    feed(REPLY_OK);
    EXPECT_EQ(view.Count(WM_FACTORY_RESET_DONE), 1);
    feed(REPLY_OK); // the next write asked for nothing
    EXPECT_EQ(view.Count(WM_FACTORY_RESET_DONE), 1);
    EXPECT_EQ(command.GetQueueCount(), 0);
    ResetLinkGlobals();
}
