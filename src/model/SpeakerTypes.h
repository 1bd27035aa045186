#pragma once
// Speaker-type assignment state of the outputs: which of the 25 speaker types
// (positions and bands) are taken, greyed out or free in the output page's
// speaker-type menu, and the type of every output.
//
// Type codes: 0 "NULL"; 1..6 front left tweeter, mid, woofer, mid-tweeter,
// mid-woofer, full; 7..12 front right, the same six; 13..15 rear left tweeter,
// woofer, full; 16..18 rear right; 19..21 centre; 22, 23, 24 left, right and
// single subwoofer. A code above 24 (only an outside source gives one) is
// treated as no type by every rule.
#include <cstdint>

constexpr int kSpeakerTypeCount = 25;
constexpr int kMaxSpeakerType = 24;
constexpr int kSpeakerStateSize = 36;
constexpr int kOutSpeakerTypeOffset = 26;
// Outputs 1 to 8 (indices 0..7) take part in availability and system value 6.
constexpr int kSpeakerTypedOutputs = 8;

// Menu state of a type code.
constexpr std::uint8_t kSpeakerGreyed = 1;
constexpr std::uint8_t kSpeakerSelected = 2;
constexpr std::uint8_t kSpeakerAvailable = 3;

// Bytes 0..24: state of type code 0..24; byte 25 unused; bytes 26..35: the
// type codes of outputs 1 to 10 (g_outSpeakerType).
extern std::uint8_t g_speakerTypeState[kSpeakerStateSize];
extern std::uint8_t* const g_outSpeakerType;
// Copy of the state made at start-up.
extern std::uint8_t g_speakerTypeStateSaved[kSpeakerStateSize];

// A left/right speaker pair; nothing fills them, so readers find none used.
struct SpeakerPair {
    int channel;
    int partner;
    int used;
};
extern SpeakerPair g_speakerPairs[4];

// 1 from start-up until the output page applied the speaker-type selection.
extern int g_speakerTypesPending;

// True for the tweeter types 1, 7, 13, 16 and 19.
bool IsTweeterType(int type);

// Every byte of the state, the ten type bytes included, := 3.
void SpeakerTypeReset();
// Applies the select rule of the type of outputs 1 to 8, in order.
void SpeakerTypeRecompute();
// Select rule of type t (ch does not matter).
void SpeakerTypeAssign(int t, int ch);
// Release rule of type t, which output ch (0..9) is leaving.
void SpeakerTypeRelease(int t, int ch);
// Some output 1 to 8 has a type other than 0.
bool AnySpeakerTypeAssigned();
// Outputs 2 to 8 that repeat the type of an earlier output get type 0;
// returns whether any output changed.
bool ClearDuplicateSpeakerTypes();
