#pragma once
// The amplifier's parameter image (current preset and the six device preset
// slots), the system values and the other process-wide tables of the model.
// Everything that builds a packet from this storage or stores a reply into it
// runs under g_ioLock.
#include "model/InputRouteTables.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>

using BYTE = std::uint8_t;

class CKTV_OutData;

// ---- Image layout -------------------------------------------------------
constexpr int IMAGE_SIZE = 4984;
constexpr int PRESET_SLOT_COUNT = 6;
constexpr int ITEM_SIZE = 8;

constexpr int NAME_OFFSET = 0;
constexpr int NAME_SIZE = 16;
constexpr int NAME_SENT_CHARS = 15;   // a name travels as 15 characters and a 0
constexpr int NAME_RECEIVED_CHARS = 13; // characters kept of a received name
constexpr int RESERVED_OFFSET = 16;
constexpr int RESERVED_SIZE = 16;

constexpr int EFFECT_OFFSET = 32;
constexpr int EFFECT_SIZE = 152;
constexpr int EFFECT_ITEMS = 19;
constexpr int EFFECT_SENT_SIZE = 96; // a whole-block write carries only items 0..11

constexpr int MIC_OFFSET = 184;
constexpr int MIC_SIZE = 112;
constexpr int MIC_ITEMS = 14;

constexpr int MUSIC_OFFSET = 296;
constexpr int MUSIC_SIZE = 288;
constexpr int MUSIC_COUNT = 6;
constexpr int MUSIC_ITEMS = 36;

constexpr int OUT_OFFSET = 2024;
constexpr int OUT_SIZE = 296;
constexpr int OUT_COUNT = 10;
constexpr int OUT_ITEMS = 37;

// Block types, as the frame's type byte carries them.
enum BlockType : int {
    TYPE_MIC = 1,
    TYPE_EFFECT = 2,
    TYPE_MUSIC = 3,
    TYPE_OUTPUT = 4,
    TYPE_SYSTEM = 9,
};

struct BlockLayout {
    int offset;   // of channel 0 within the image
    int size;     // bytes of one channel's block (the stride between channels)
    int channels;
    int items;
};

// Layout of a block type 1..4; null for any other type.
const BlockLayout* FindBlockLayout(int type);

using CImage = std::array<BYTE, IMAGE_SIZE>;
extern CImage g_curImage;
extern std::array<CImage, PRESET_SLOT_COUNT> g_presetSlots;

// Slot 0 is the current image, 1..6 the device preset slots. Every helper
// returns null when the slot, type, channel or item is out of range.
BYTE* ImageAt(int slot);
BYTE* BlockAt(int slot, int type, int channel);
BYTE* ItemAt(int slot, int type, int channel, int item);

// Sub-code of a block read whose reply belongs in the slot's image.
constexpr int READ_TO_SLOT = 0x77;

// Where a block reply belongs: the slot's image when the sub-code is
// READ_TO_SLOT and the slot is 1..6, otherwise the current image. Null for the
// microphone and effect blocks (never stored) and for bad addresses.
BYTE* ReplyBlockAt(int slot, int type, int channel, int subCode);

// ---- System values --------------------------------------------------------
enum SystemIndex : int {
    SYS_PRESET_NAME = 0,
    SYS_SETTINGS = 2,
    SYS_STATUS = 3,
    SYS_VERSION = 4,
    SYS_ADVANCED = 5,
    SYS_OUTPUT_MAP = 6,
    SYS_PRESET_NUMBER = 52,
    SYS_MODE_TABLE = 64,
    SYS_LOAD_DEFAULTS = 65,
    SYS_FACTORY_RESET = 96,
    SYS_HANDSHAKE = 204,
};

// Payload bytes of a system value (the most a status reply carries for 3);
// -1 for an index the amplifier does not have.
int SystemValueSize(int index);

constexpr int SETTINGS_SIZE = 8;
constexpr int STATUS_COUNT = 16;
constexpr int STATUS_INPUT_SOURCE = 14;
constexpr int VERSION_SIZE = 11;
constexpr int SPEAKER_TYPE_BYTES = 8;
constexpr int MODE_TABLE_SIZE = 82;
constexpr int MODE_INDEX_OFFSET = 80;

constexpr int MASTER_ADVANCED = 3;      // byte set by the advanced settings dialog
constexpr int MASTER_AUTO_SOURCE = 4;
constexpr int MASTER_OUTPUT_ON = 6;
constexpr int MASTER_ADVANCED_AGREED = 7; // copy of byte 3 as last agreed with the amplifier

extern std::array<BYTE, SETTINGS_SIZE> g_inputSettings;
extern std::array<int, STATUS_COUNT> g_deviceStatus;
extern std::array<BYTE, VERSION_SIZE + 1> g_deviceVersion;
extern std::array<BYTE, SETTINGS_SIZE> g_masterSettings;
extern std::array<BYTE, SPEAKER_TYPE_BYTES> g_savedSpeakerTypes;
extern std::atomic<int> g_curPresetNo;
extern std::array<BYTE, MODE_TABLE_SIZE> g_modeTable;
extern BYTE& g_modeIndex; // byte 80 of g_modeTable: the record in use, 0..3

// System values read after connecting, in this order.
constexpr std::array<int, 6> g_readAllIndexes = {SYS_PRESET_NAME, SYS_PRESET_NUMBER, SYS_SETTINGS,
                                                 SYS_ADVANCED,    SYS_OUTPUT_MAP,    SYS_VERSION};

// Received-value rules; each returns false and stores nothing on a bad
// slot or a short payload.
bool StorePresetNameReply(int slot, std::span<const BYTE> payload);
bool StoreMasterSettingsReply(std::span<const BYTE> payload);
// 1..6 also copies that slot's name into the current image, unless the slot's
// name is empty; 0 clears the number only; anything above 6 is ignored.
bool StorePresetNumberReply(int number);

// ---- Other process-wide tables --------------------------------------------
// Link groups are numbered 1..LINK_GROUP_COUNT; any other number is no group.
constexpr int LINK_GROUP_COUNT = 10;
extern std::array<std::atomic<int>, OUT_COUNT> g_outLinkGroup; // 0 none, 1..10
extern std::atomic<int> g_linkChanged;
extern std::array<CKTV_OutData*, OUT_COUNT> g_outChannels; // changed under g_ioLock
extern CInputRouteTables g_inputRouteTables;

constexpr int CURVE_CHANNELS = 12;
extern std::array<int, CURVE_CHANNELS> g_curveShown;
// Flag i of g_curveShown; 0 for an index outside it.
int GetCurveShowFlag(int i);

constexpr std::array<std::uint32_t, OUT_COUNT> OUTPUT_PALETTE = {
    0xFF4D66FF, 0xFFB4D31F, 0xFF0125FF, 0xFF01C0FF, 0xFFE4FF01,
    0xFFFF9601, 0xFF8401FF, 0xFFFF4301, 0xFF348AFF, 0xFFFF42E7,
};
extern std::array<std::uint32_t, OUT_COUNT> g_outColors; // ARGB

extern std::atomic<int> g_curPage;   // 1 = output page
extern std::atomic<int> g_curOutput; // 0..9
extern std::atomic<int> g_curInput;
extern std::atomic<int> g_curInputMode;

extern const char* const g_customPresetName;
extern std::string g_lastSentPresetName;

// 1 when another output shares output ch's non-zero link group.
int IsChannelLinked(int ch);

// Link status: three USB values, then three TCP values.
constexpr int LINK_STATUS_COUNT = 6;
constexpr int LINK_STATUS_TCP_CONNECTED = 3;
extern std::array<std::atomic<int>, LINK_STATUS_COUNT> g_linkStatus;
extern std::atomic<int>& g_tcpConnected;
void ClearLinkStatus();
void ClearUsbStatus();
void ClearNetStatus();

// ---- Flags shared by the user-interface and the I/O thread ----------------
extern std::atomic<int> g_presetModified;     // a parameter was sent since the last load or save
extern std::atomic<int> g_transferBusy;       // a counted whole-preset transfer runs
extern std::atomic<int> g_sendMasterPending;  // send system value 5
extern std::atomic<int> g_sendInputPending;   // send system value 2
extern std::atomic<int> g_sendNamePending;    // send system value 0
extern std::atomic<int> g_versionHandshake;   // the connect handshake reply is awaited

// Restores the tables above to their start-up values: zero images and system
// values, the input and master settings defaults, the selection globals, the
// link status, the routing tables, the curve flags and the output colours.
void InitImageDefaults();
