// Arbitrary files through the firmware loader and the step builder: a file is
// refused, or cut into packets that stay within their images and end with
// HEXEnd. Inputs also run behind "WDSP" at the size of a DSP file, so the
// large layouts are reached.
#include "FuzzCheck.h"

#include "link/FirmwareImage.h"
#include "link/FirmwareProtocol.h"
#include "link/FirmwareSteps.h"
#include "model/FrameBuilder.h"

#include <vector>

namespace {

void Check(const std::vector<std::uint8_t>& file)
{
    CFirmwareImage image;
    if (!image.Load(file))
        return;
    CHECK(!image.Dsp().empty() || image.Mcu().size() > kFirmwareMcuHeader);
    CFirmwareSteps steps;
    steps.Reset(image);
    int last = 0;
    std::size_t count = 0;
    for (;;) {
        auto packets = steps.NextPackets();
        if (packets.empty())
            break;
        for (const auto& p : packets) {
            CHECK(last != FW_HEX_END);
            last = p->GetCommand();
            // the wake-up block (a report id and the pattern), else one frame of a report
            CHECK(p->GetLength() <= (last == FW_WAKEUP ? 65 : FRAME_OVERHEAD + 48));
            ++count;
            CHECK(count <= file.size() / kFirmwareDspBlock + 8);
        }
    }
    CHECK(last == FW_HEX_END);
    CHECK(static_cast<std::size_t>(steps.DspOffset()) == image.Dsp().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> file(data, data + size);
    Check(file);
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> large{'W', 'D', 'S', 'P'};
    large.resize(kFirmwareSecondTag, 0);
    large.insert(large.end(), data, data + size);
    Check(large);
    return 0;
}
