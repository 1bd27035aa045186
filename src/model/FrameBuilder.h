#pragma once
// The device frame and the builders of every request of the normal protocol.
// All builders share g_frame: call them only while holding g_ioLock.
//
// Frame: 6A 6A 6A EE, command, address, slot, type, index, sub-code, link
// flag, 0, payload length (16-bit LE), payload, XOR check, AA.
#include "model/DataDefine.h"
#include "model/SendData.h"

#include <memory>
#include <span>

constexpr BYTE FRAME_SYNC = 0x6A;
constexpr BYTE FRAME_START = 0xEE;
constexpr BYTE FRAME_END = 0xAA;
constexpr BYTE CMD_WRITE = 0xA1;
constexpr BYTE CMD_READ = 0xA2;
constexpr BYTE REPLY_OK = 0x51;
constexpr BYTE REPLY_ERROR = 0x52;
constexpr BYTE REPLY_DATA = 0x53;

constexpr int ITEM_STATUS_POLL = 7; // item "type" of the status poll (read of system value 3)

constexpr int FRAME_HEADER_SIZE = 14;
constexpr int FRAME_OVERHEAD = FRAME_HEADER_SIZE + 2; // check byte and end byte
constexpr int FRAME_PAYLOAD_CAPACITY = 384;
constexpr int FRAME_MAX_SIZE = FRAME_OVERHEAD + FRAME_PAYLOAD_CAPACITY;

// Header byte offsets.
constexpr int FRAME_COMMAND = 4;
constexpr int FRAME_ADDRESS = 5;
constexpr int FRAME_SLOT = 6;
constexpr int FRAME_TYPE = 7;
constexpr int FRAME_INDEX = 8;
constexpr int FRAME_SUB_CODE = 9;
constexpr int FRAME_LINK = 10;
constexpr int FRAME_LENGTH = 12;

extern std::array<BYTE, FRAME_HEADER_SIZE + FRAME_PAYLOAD_CAPACITY> g_frame;
extern const BYTE g_deviceAddress;

// XOR of every byte of the range.
BYTE XorBytes(std::span<const BYTE> bytes);
// The check byte of a complete frame: XOR of bytes 4 .. length-3. 0 for a
// range too short to be a frame.
BYTE FrameCheckByte(std::span<const BYTE> frame);

// Completes `frame` from g_frame: the 14 header bytes, the payload whose
// length the header holds, the check byte and 0xAA. Returns false and writes
// nothing when the size is not 16 + that length.
bool BuildFrame(std::span<BYTE> frame);

// What a request frame carries besides its payload.
struct FrameHeader {
    BYTE command;
    BYTE slot;
    BYTE type;
    BYTE index;
    BYTE subCode;
    BYTE linkFlag;
};
// Frames the payload behind the header into a new packet (null when the
// payload exceeds FRAME_PAYLOAD_CAPACITY). The firmware steps use it too.
std::unique_ptr<CSendData> BuildPacket(const FrameHeader& header, std::span<const BYTE> payload);

// The 14 header bytes of a frame with a payload of payloadLength bytes.
std::array<BYTE, FRAME_HEADER_SIZE> FrameHeaderBytes(const FrameHeader& header, int payloadLength);
// Stores the check byte and the end byte of a complete frame (at least
// FRAME_OVERHEAD bytes) into its last two bytes.
void SealFrame(std::span<BYTE> frame);

// Every builder returns null for a type, index, slot, channel or item it does
// not build.

// Write of one 8-byte item of the current image (types 1..4), or the status
// poll for type ITEM_STATUS_POLL.
std::unique_ptr<CSendData> BuildItemWritePacket(int type, int channel, int item);
// Write of one whole block (types 1..4) from the current image, or from
// preset slot `slot` when fromCurrent is 0. The last flag has no effect.
std::unique_ptr<CSendData> BuildBlockWritePacket(int slot, int type, int channel, int fromCurrent,
                                                 int fromSlot = 1);
// Read of one block (types 1..4). The reply goes into the slot's image unless
// intoCurrent is set with a slot 1..6. The last flag has no effect.
std::unique_ptr<CSendData> BuildBlockReadPacket(int slot, int type, int channel, int intoCurrent,
                                                int unused = 0);
// Read of a system value: 0, 2, 3, 4, 5, 6, 52, 64 or 204.
std::unique_ptr<CSendData> BuildSystemReadPacket(int index, int slot);
// Write of a system value: 0, 2, 5, 6, 52, 64 or 96.
std::unique_ptr<CSendData> BuildSystemWritePacket(int index, int slot);
