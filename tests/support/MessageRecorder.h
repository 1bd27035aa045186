#pragma once
// Records the messages posted to it, from any thread, and lets a test wait
// (bounded) for one to arrive.
#include "platform/core/MessageTarget.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

struct RecordedMessage {
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
};

class CMessageRecorder : public CMessageTarget {
public:
    void PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_messages.push_back({message, wParam, lParam});
        }
        m_arrived.notify_all();
    }

    std::vector<RecordedMessage> Messages() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }

    int Count(unsigned message) const
    {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const auto& m : m_messages)
            n += m.message == message;
        return n;
    }

    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_messages.clear();
    }

    // True when at least `count` messages of this id arrived within the limit.
    bool WaitFor(unsigned message, int count = 1, std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        std::unique_lock lock(m_mutex);
        return m_arrived.wait_for(lock, limit, [&] {
            int n = 0;
            for (const auto& m : m_messages)
                n += m.message == message;
            return n >= count;
        });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<RecordedMessage> m_messages;
};

// Installs a recorder as the main view for the life of a test.
class CScopedViewRecorder : public CMessageRecorder {
public:
    CScopedViewRecorder() { g_pViewWnd.store(this); }
    ~CScopedViewRecorder() override { g_pViewWnd.store(nullptr); }
};
