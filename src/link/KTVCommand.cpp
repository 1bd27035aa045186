#include "link/KTVCommand.h"

void CKTVCommand::PushPacket(std::unique_ptr<CSendData> packet)
{
    m_queue.Push(std::move(packet));
}

CSendData* CKTVCommand::FrontPacket() const
{
    return m_queue.Front();
}

int CKTVCommand::GetQueueCount() const
{
    return m_queue.Count();
}

void CKTVCommand::PopPacket()
{
    m_queue.PopFront();
}

void CKTVCommand::ClearQueue()
{
    m_queue.Clear();
    ResetParser();
}

void CKTVCommand::RewindFrontPacket()
{
    if (CSendData* front = m_queue.Front())
        front->ResetChunks();
}

void CKTVCommand::MarkFrontRefused()
{
    if (CSendData* front = m_queue.Front())
        front->SetRefused(1);
}

void CKTVCommand::ResetParser()
{
    m_bSynchronised = 0;
    m_nSyncCount = 0;
    m_nAssembled = 0;
    m_frameBuf.fill(0);
}
