#pragma once
// Installs a backend in a process-wide slot for the life of a scope and puts
// the previous one back.
#include <atomic>
#include <type_traits>

template <auto& Slot>
class CScopedBackend {
public:
    using Backend = std::remove_pointer_t<typename std::remove_reference_t<decltype(Slot)>::value_type>;

    explicit CScopedBackend(Backend* backend) : m_previous(Slot.exchange(backend)) {}
    ~CScopedBackend() { Slot.store(m_previous); }
    CScopedBackend(const CScopedBackend&) = delete;
    CScopedBackend& operator=(const CScopedBackend&) = delete;

private:
    Backend* m_previous;
};
