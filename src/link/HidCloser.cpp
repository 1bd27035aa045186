/*
 * Keeps each taken thread with its ended flag and joins them under one mutex. Take first joins
 * those already ended, so the list holds only running threads plus the new one.
 */
#include "link/HidCloser.h"

#include <algorithm>

CHidCloser::~CHidCloser()
{
    std::lock_guard lock(m_mutex);
    for (SClosing& closing : m_closing)
        closing.thread.join();
}

void CHidCloser::Take(std::thread thread, std::shared_ptr<const std::atomic<bool>> ended)
{
    std::lock_guard lock(m_mutex);
    const auto done = std::partition(m_closing.begin(), m_closing.end(),
                                     [](const SClosing& closing) { return !closing.ended->load(); });
    for (auto it = done; it != m_closing.end(); ++it)
        it->thread.join();
    m_closing.erase(done, m_closing.end());
    m_closing.push_back({std::move(thread), std::move(ended)});
}
