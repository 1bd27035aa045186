/*
 * Keeps the device code page's name and its table of double-byte lead bytes in one mutex-guarded
 * state, and converts between that code page and UTF-8 through iconv. SetDeviceCodePage checks
 * both directions, probes the high bytes for lead bytes, then stores the name and the table
 * together under the lock. Each conversion reads the name under the lock and opens its own
 * converter, so a change of code page affects only later calls.
 */
#include "platform/core/CodePage.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace {

struct CodePageState {
    std::mutex mutex;
    std::string name = "WINDOWS-1251";
    // All false until a code page is set, so no byte counts as a lead byte.
    std::array<bool, 256> leadBytes{};
};

CodePageState& State()
{
    static CodePageState state;
    return state;
}

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : m_cd(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter()
    {
        if (Valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as (iconv_t)-1, which marks the invalid handle.
    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts everything; an input sequence that cannot be converted becomes
    // '?' and is skipped by skip(input) bytes.
    template <class Skip>
    std::string Run(std::string_view input, Skip skip)
    {
        std::string out;
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t r = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr);
            // E2BIG only means the 256-byte buffer filled, so the loop appends it and calls again.
            // Any other error skips the bad input, writes '?' and resets the converter's state.
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // The min keeps a skip from running past the end of the input.
                std::size_t n = std::min(skip(std::string_view(in, inLeft)), inLeft);
                in += n;
                inLeft -= n;
                out += '?';
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t m_cd;
};

std::size_t Utf8SequenceLength(std::string_view rest)
{
    std::size_t n = 1;
    // Counts the first byte and the 10xxxxxx bytes after it; the bytes D0 AF 41 give 2.
    while (n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// A byte leads a double-byte character when it cannot be converted alone
// because more input is needed.
std::array<bool, 256> FindLeadBytes(const std::string& name)
{
    std::array<bool, 256> lead{};
    for (int b = 0x80; b < 0x100; ++b) {
        iconv_t cd = iconv_open("UTF-8", name.c_str());
        char in = static_cast<char>(b);
        char* inPtr = &in;
        std::size_t inLeft = 1;
        char out[8];
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        // EINVAL means the input ended inside a sequence, so the byte needs a follower; a byte
        // that is invalid alone (EILSEQ) stays false.
        lead[b] = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) && errno == EINVAL;
        iconv_close(cd);
    }
    return lead;
}

} // namespace

bool SetDeviceCodePage(const std::string& name)
{
    if (!Converter("UTF-8", name).Valid() || !Converter(name, "UTF-8").Valid())
        return false;
    // The table is probed before the lock is taken, so readers are not held up meanwhile.
    auto lead = FindLeadBytes(name);
    std::lock_guard lock(State().mutex);
    State().name = name;
    State().leadBytes = lead;
    return true;
}

std::string DeviceCodePage()
{
    std::lock_guard lock(State().mutex);
    return State().name;
}

std::string DeviceToUtf8(std::string_view bytes)
{
    Converter converter("UTF-8", DeviceCodePage());
    return converter.Run(bytes, [](std::string_view) { return std::size_t{1}; });
}

std::string Utf8ToDevice(std::string_view text)
{
    Converter converter(DeviceCodePage(), "UTF-8");
    return converter.Run(text, Utf8SequenceLength);
}

bool IsDeviceLeadByte(unsigned char byte)
{
    std::lock_guard lock(State().mutex);
    return State().leadBytes[byte];
}

std::size_t DeviceTextLength(std::string_view text)
{
    // Counts by converting, so an unconvertible character counts one, as the '?' that replaces it.
    return Utf8ToDevice(text).size();
}
