/*
 * Checks CKTVCommand's packet queue with no transport involved. Packets leave in push order and a
 * null push is ignored. Pop, rewind and the refusal mark do nothing on an empty queue. A rewound
 * front packet starts again from its first HID report, a cleared queue still takes new packets,
 * and the owner is the pointer last set.
 */
#include "link/KTVCommand.h"

#include <gtest/gtest.h>

namespace {

// The transfer step only tags the packet, so a test can tell which one is at the front.
std::unique_ptr<CSendData> Packet(int step)
{
    auto packet = BuildSystemReadPacket(SYS_VERSION, 0);
    packet->SetTransferStep(step);
    return packet;
}

TEST(CommandQueueTest, PacketsLeaveInTheOrderTheyCame)
{
    CKTVCommand command;
    for (int step = 1; step <= 3; ++step)
        command.PushPacket(Packet(step));
    // A null packet is not queued: the count stays at 3.
    command.PushPacket(nullptr);
    ASSERT_EQ(command.GetQueueCount(), 3);
    for (int step = 1; step <= 3; ++step) {
        ASSERT_NE(command.FrontPacket(), nullptr);
        EXPECT_EQ(command.FrontPacket()->GetTransferStep(), step);
        command.PopPacket();
    }
    EXPECT_EQ(command.GetQueueCount(), 0);
}

TEST(CommandQueueTest, OperationsOnAnEmptyQueueChangeNothing)
{
    CKTVCommand command;
    command.PopPacket();
    command.RewindFrontPacket();
    command.MarkFrontRefused();
    EXPECT_EQ(command.FrontPacket(), nullptr);
    EXPECT_EQ(command.GetQueueCount(), 0);
}

TEST(CommandQueueTest, RefusedFrontIsRewoundAndMarked)
{
    CKTVCommand command;
    command.PushPacket(BuildBlockWritePacket(0, TYPE_OUTPUT, 0, 1));
    command.PushPacket(Packet(2));
    CSendData* front = command.FrontPacket();
    // Sends every HID report of the front packet, so the rewind below has something to undo.
    while (front->NextHidReport()) {
    }
    command.RewindFrontPacket();
    command.MarkFrontRefused();
    ASSERT_EQ(front->NextHidReport(), 1);
    EXPECT_EQ(g_hidOutReport[1], FRAME_SYNC);
    EXPECT_EQ(g_hidOutReport[5], CMD_WRITE);
    EXPECT_EQ(front->IsRefused(), 1);
    EXPECT_EQ(command.GetQueueCount(), 2);
    command.PopPacket();
    // The refusal mark leaves with the popped packet; the next packet starts unmarked.
    EXPECT_EQ(command.FrontPacket()->IsRefused(), 0);
}

TEST(CommandQueueTest, ClearEmptiesTheQueue)
{
    CKTVCommand command;
    for (int step = 0; step < 5; ++step)
        command.PushPacket(Packet(step));
    command.ClearQueue();
    EXPECT_EQ(command.GetQueueCount(), 0);
    EXPECT_EQ(command.FrontPacket(), nullptr);
    command.PushPacket(Packet(7));
    EXPECT_EQ(command.FrontPacket()->GetTransferStep(), 7);
}

TEST(CommandQueueTest, OwnerIsTheLastOneSet)
{
    struct Target : CMessageTarget {
        void PostMessage(unsigned, WPARAM, LPARAM) override {}
    } view;
    CKTVCommand command;
    EXPECT_EQ(command.GetOwner(), nullptr);
    command.SetOwner(&view);
    EXPECT_EQ(command.GetOwner(), &view);
}
} // namespace
