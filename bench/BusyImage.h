#pragma once
// A parameter image in which every element computes a real response.
#include "model/BlockLayouts.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/ImageBytes.h"
#include "model/StartupDefaults.h"

// Every band on with its own frequency, gain and width, every crossover
// filter active: each element computes a real response.
inline CImage BusyImage()
{
    InitAllData();
    CImage image = g_curImage;
    auto band = [](BYTE* item, int n) {
        PutInt16(item, static_cast<int>(g_freqGrid[(n * 7) % 241]));
        PutInt16(item + 2, 480 + (n * 37) % 240 + ((n * 37) % 240 == 120));
        PutInt16(item + 4, (n * 53) % 296);
        item[6] = 0;
        item[7] = 0;
    };
    auto crossover = [](BYTE* item) {
        const BYTE bytes[8] = {80, 0, 1, 6, 0x40, 0x1F, 2, 5}; // 80 Hz Bessel 48 dB, 8000 Hz Butterworth 42 dB
        std::copy(bytes, bytes + 8, item);
    };
    int n = 0;
    for (int j = 0; j < EffectBlock::kBands; ++j)
        band(image.data() + EFFECT_OFFSET + ITEM_SIZE * j, n++);
    crossover(image.data() + EFFECT_OFFSET + EffectBlock::kCrossover);
    for (int j = 0; j < MicBlock::kBands; ++j)
        band(image.data() + MIC_OFFSET + ITEM_SIZE * j, n++);
    crossover(image.data() + MIC_OFFSET + MicBlock::kCrossover);
    for (int i = 0; i < MUSIC_COUNT; ++i) {
        BYTE* block = image.data() + MUSIC_OFFSET + MUSIC_SIZE * i;
        for (int j = 0; j < MusicBlock::kBands; ++j)
            band(block + ITEM_SIZE * j, n++);
        crossover(block + MusicBlock::kCrossover);
    }
    for (int i = 0; i < OUT_COUNT; ++i) {
        BYTE* block = image.data() + OUT_OFFSET + OUT_SIZE * i;
        for (int j = 0; j < OutBlock::kBands; ++j)
            band(block + ITEM_SIZE * j, n++);
        crossover(block + OutBlock::kCrossover);
    }
    return image;
}
