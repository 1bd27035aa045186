#pragma once
// Byte offsets and item numbers inside the channel blocks of the parameter
// image, as the channel records pack and load them.

// An 8-byte crossover item: high-pass sent frequency (16-bit), type, slope,
// then the same three fields of the low-pass filter.
namespace CrossoverItem {
constexpr int kHighPass = 0;
constexpr int kLowPass = 4;
constexpr int kFreq = 0, kType = 2, kSlope = 3; // within one filter's half
} // namespace CrossoverItem

// Output block (296 bytes, 37 items).
namespace OutBlock {
constexpr int kBands = 31;
constexpr int kItemBasic = 31, kItemCrossover = 32, kItemHiMix = 33, kItemPairMix = 34, kItemLimiter = 35,
              kItemName = 36;
constexpr int kOn = 248, kPolarity = 249, kLevel = 250, kDelay = 252, kEqMode = 254, kSpeakerType = 255;
constexpr int kCrossover = 256;
constexpr int kHighPassFreq = 256, kHighPassSlope = 259, kLowPassFreq = 260;
constexpr int kHiMix = 264;   // Hi.1..Hi.8
constexpr int kPairMix = 272; // AUX1, AUX2, Opt-L, Opt-R, BLE-L, BLE-R
constexpr int kMixAux1 = 272, kMixBleL = 276;
constexpr int kThreshold = 280, kAttack = 282, kRelease = 284, kPaired = 286, kLinkGroup = 287;
constexpr int kName = 288, kNameSize = 8;
} // namespace OutBlock

// Music-input block (288 bytes, 36 items).
namespace MusicBlock {
constexpr int kBands = 31;
constexpr int kItemBasic = 31, kItemCrossover = 32, kItemNoiseGate = 33, kItemGroup34 = 34;
constexpr int kPolarity = 249, kEqMode = 250, kOn = 251, kDelay = 252, kGain = 254;
constexpr int kCrossover = 256;
constexpr int kNoiseGate = 264;
constexpr int kItem34Value = 272, kItem34A = 274, kItem34B = 275;
constexpr int kName = 280, kNameSize = 8;
} // namespace MusicBlock

// Microphone-input block (112 bytes, 14 items).
namespace MicBlock {
constexpr int kBands = 9;
constexpr int kLevel = 72, kPolarity = 73, kByte74 = 74, kOn = 75, kDelay = 76, kGain = 78;
constexpr int kCrossover = 80;
constexpr int kNoiseGate = 88;
constexpr int kItem12Value = 96, kItem12A = 98, kItem12B = 99;
constexpr int kName = 104, kNameSize = 8;
} // namespace MicBlock

// Effect block (152 bytes, 19 items).
namespace EffectBlock {
constexpr int kBands = 3;
constexpr int kCrossover = 120;
constexpr int kParamCount = 11;
// Block byte of parameter 1..11.
constexpr int kParams[kParamCount] = {128, 129, 130, 131, 134, 136, 137, 138, 139, 140, 143};
constexpr int kName = 144, kNameSize = 8;
} // namespace EffectBlock
