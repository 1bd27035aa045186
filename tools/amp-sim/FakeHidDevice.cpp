/*
 * Forwards a handle's reads and writes to the backend, tagged with the generation the handle was
 * opened in.
 */
#include "amp-sim/FakeHidDevice.h"

#include "amp-sim/FakeHidBackend.h"

int CFakeHidDevice::Write(const std::uint8_t* report, int /*timeoutMs*/)
{
    return m_backend.Write(m_nGeneration, report);
}

int CFakeHidDevice::Read(std::uint8_t* data, int timeoutMs)
{
    return m_backend.Read(m_nGeneration, data, timeoutMs);
}
