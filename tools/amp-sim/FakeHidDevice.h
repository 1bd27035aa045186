/*
 * Declares the handle Open returns. It keeps the backend and its opening generation, and passes
 * that generation with every call.
 */
#pragma once
// An open handle of the fake HID device.
#include "platform/core/HidBackend.h"

class CFakeHidBackend;

class CFakeHidDevice : public CHidDevice {
public:
    CFakeHidDevice(CFakeHidBackend& backend, int generation) : m_backend(backend), m_nGeneration(generation) {}

    int Write(const std::uint8_t* report, int timeoutMs) override;
    int Read(std::uint8_t* data, int timeoutMs) override;

private:
    CFakeHidBackend& m_backend;
    int m_nGeneration;
};
