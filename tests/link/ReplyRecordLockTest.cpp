// Output block replies land in the current image while the user-interface
// thread changes the output records. Under ThreadSanitizer this shows any
// unguarded overlap.
#include "link/KTVCommand.h"

#include "ReplyFrames.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "support/LinkGlobals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The I/O side: output 0's block is read and answered 300 times, each under
// g_ioLock; done is set at the end.
std::thread StartOutputReplies(CKTVCommand& command, std::atomic<bool>& done)
{
    return std::thread([&command, &done] {
        const auto reply = Frame(REPLY_DATA, 0, TYPE_OUTPUT, 0, 0,
                                 std::vector<BYTE>(static_cast<std::size_t>(FindBlockLayout(TYPE_OUTPUT)->size), 0x33));
        for (int i = 0; i < 300; ++i) {
            IoLockGuard lock(g_ioLock);
            command.PushPacket(BuildBlockReadPacket(0, TYPE_OUTPUT, 0, 1));
            command.OnNetBytes(reply.data(), static_cast<int>(reply.size()));
        }
        done = true;
    });
}

} // namespace

// The record writes its mix bytes straight into the image.
TEST(ReplyRecordLock, OutputBlockReplyAndMixSetterDoNotOverlap)
{
    ResetLinkGlobals();
    InitAllData();
    CKTV_Data tree;
    CKTVCommand command;
    std::atomic<bool> done{false};
    std::thread io = StartOutputReplies(command, done);
    CKTV_OutData* out = tree.GetOutData(0);
    for (int level = 0; !done; level = (level + 1) % 100)
        out->SetMixAux1(level);
    io.join();

    IoLockGuard lock(g_ioLock);
    EXPECT_EQ(command.GetQueueCount(), 0);
    ResetLinkGlobals();
}

// The channel tree enters its outputs into g_outChannels when it is made and
// takes them out when it goes, while the replies look them up.
TEST(ReplyRecordLock, OutputBlockReplyAndChannelTreeLifetimeDoNotOverlap)
{
    ResetLinkGlobals();
    InitAllData();
    CKTVCommand command;
    std::atomic<bool> done{false};
    std::thread io = StartOutputReplies(command, done);
    while (!done) {
        CKTV_Data tree;
        tree.GetOutData(0)->SetMixAux1(1);
    }
    io.join();

    IoLockGuard lock(g_ioLock);
    EXPECT_EQ(command.GetQueueCount(), 0);
    EXPECT_EQ(g_outChannels[0], nullptr);
    ResetLinkGlobals();
}
