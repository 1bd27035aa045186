#pragma once
// The two preset files of the PC, as bytes:
//   single preset (".vnqs", 5001 bytes): the magic "QRV4100_File_2.0", then the
//     current image;
//   all presets (".vnqa", 34931 bytes): the magic "QRV4100_ALLFile_2.0", the
//     images of slots 1..6, the current image, then 23 bytes of system values.
// The magic is an archived string: a length byte before the characters. A reader
// also takes the long forms of that length (0xFF and 16 bits; 0xFF, 0xFFFF and
// 32 bits) and the wide-character form (0xFF, 0xFFFE, then the length again and
// two bytes per character). Bytes after the format are ignored.
//
// Loading checks the form (the magic and the whole content present) before it
// changes anything, and no value: the images and system values hold whatever
// the amplifier may hold. Storing and loading hold g_ioLock only while they
// copy between the file's bytes and the images.
#include "model/DataDefine.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

class CKTV_Data;

enum class PresetFileKind { Preset, AllPresets };

inline constexpr char g_magicPreset[] = "QRV4100_File_2.0";
inline constexpr char g_magicAllPresets[] = "QRV4100_ALLFile_2.0";

constexpr std::size_t PRESET_FILE_SIZE = 5001;
constexpr std::size_t ALL_PRESETS_FILE_SIZE = 34931;
constexpr std::size_t ALL_PRESETS_SYSTEM_OFFSET = 34908;
constexpr std::size_t ALL_PRESETS_SYSTEM_SIZE = 23;

// The magic's text of the kind.
std::string_view PresetFileMagic(PresetFileKind kind);
// The file size as stored.
std::size_t PresetFileSize(PresetFileKind kind);
// The most bytes a load looks at: the longest form of the magic and the content.
std::size_t PresetFileReadLimit(PresetFileKind kind);

struct CPresetFileBytes {
    std::vector<BYTE> bytes;
    // False when a name did not fit its field: that field keeps its old content.
    bool namesStored = true;
};

// Under g_ioLock: the records are written back into the current image, then
// the file is copied out of the images and system values.
CPresetFileBytes StorePresetFileBytes(CKTV_Data& model, PresetFileKind kind);

// Refuses the file (false, nothing changed) when it ends early or when its
// magic has another length or differs in any character. Otherwise, under
// g_ioLock: replaces the images and system values, loads the records and runs
// whileLocked before the lock is released.
//   Single preset: the tweeter fix runs on the new current image.
//   All presets: master byte 7 takes byte 3 (as a received system value does),
//   and the input source is fitted to the amplifier's variant.
bool LoadPresetFileBytes(CKTV_Data& model, PresetFileKind kind, std::span<const BYTE> file,
                         const std::function<void()>& whileLocked = {});
