#pragma once
// Where the writer threads of closed HID devices end. A device closed while
// one of its writes was still under way (hid_write may wait about 5 s in the
// kernel) is closed by its writer thread once that write returns, and nobody
// waits for it then: the closer takes the thread, joins it once it has ended,
// and joins what is left when it goes. The USB link owns one, so a write still
// held at exit is joined as the link goes: after the event loop, with the
// window already closed.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CHidCloser {
public:
    CHidCloser() = default;
    CHidCloser(const CHidCloser&) = delete;
    CHidCloser& operator=(const CHidCloser&) = delete;
    // Joins every thread still closing; each ends within its device's own
    // write time-out.
    ~CHidCloser();

    // Takes a thread that sets `ended` as its last step. Any thread; the
    // threads taken before that have ended are joined here.
    void Take(std::thread thread, std::shared_ptr<const std::atomic<bool>> ended);

private:
    struct SClosing {
        std::thread thread;
        std::shared_ptr<const std::atomic<bool>> ended;
    };

    std::mutex m_mutex;
    std::vector<SClosing> m_closing;
};
