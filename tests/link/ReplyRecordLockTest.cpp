// An output block reply lands in the current image while the user-interface
// thread changes that output's mix levels, which the record writes straight
// into the image. Under ThreadSanitizer this shows any unguarded overlap.
#include "link/KTVCommand.h"

#include "ReplyFrames.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "platform/core/AppState.h"
#include "platform/core/IoLock.h"
#include "support/LinkGlobals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(ReplyRecordLock, OutputBlockReplyAndMixSetterDoNotOverlap)
{
    ResetLinkGlobals();
    InitAllData();
    CKTV_Data tree;
    tree.InitLinkTable();
    CKTVCommand command;
    const auto reply = Frame(REPLY_DATA, 0, TYPE_OUTPUT, 0, 0,
                             std::vector<BYTE>(static_cast<std::size_t>(FindBlockLayout(TYPE_OUTPUT)->size), 0x33));

    std::atomic<bool> done{false};
    std::thread io([&] {
        for (int i = 0; i < 300; ++i) {
            IoLockGuard lock(g_ioLock);
            command.PushPacket(BuildBlockReadPacket(0, TYPE_OUTPUT, 0, 1));
            command.OnNetBytes(reply.data(), static_cast<int>(reply.size()));
        }
        done = true;
    });
    CKTV_OutData* out = tree.GetOutData(0);
    for (int level = 0; !done; level = (level + 1) % 100)
        out->SetMixAux1(level);
    io.join();

    IoLockGuard lock(g_ioLock);
    EXPECT_EQ(command.GetQueueCount(), 0);
    ResetLinkGlobals();
}
