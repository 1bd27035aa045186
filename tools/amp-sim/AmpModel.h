#pragma once
// The simulated amplifier's memory and its answers: its current parameter
// image, six preset slots and system values, and one reply frame for every
// request frame.
#include "amp-sim/AmpStateFile.h"
#include "model/DataDefine.h"
#include "model/FrameBuilder.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class CFrameAssembler;

class CAmpModel {
public:
    // Bytes of the status reply; byte 14 is the input source being played,
    // byte 0 of the input settings.
    static constexpr int STATUS_BYTES = 15;
    // The version the amplifier reports unless told otherwise.
    static constexpr std::string_view DEFAULT_VERSION = "ZIVO-VE1.00";

    CAmpModel()
    {
        LoadFactoryDefaults();
        SetVersion(DEFAULT_VERSION);
    }

    // Answers one request (a ready frame) and applies a write. Returns the
    // reply frame: 0x51 for an accepted write, 0x53 with the data for a read,
    // 0x52 for anything the amplifier does not know.
    std::vector<BYTE> Answer(const CFrameAssembler& request);
    // A reply frame to this request: its slot, type, index and sub-code
    // behind the reply code, then the payload.
    static std::vector<BYTE> Reply(BYTE code, const CFrameAssembler& request, std::span<const BYTE> payload = {});
    static std::vector<BYTE> Refusal(const CFrameAssembler& request) { return Reply(REPLY_ERROR, request); }

    // Restores every image and system value to the amplifier's defaults; the
    // firmware version stays.
    void LoadFactoryDefaults();
    // From now on the memory lives in file, as an amplifier keeps it when
    // switched off: loaded from there now (CAmpStateFile), saved there after
    // each answer that changed it.
    void KeepMemoryIn(std::filesystem::path file);

    // Slot 0 is the current image, 1..6 the preset slots.
    CImage& Image(int slot) { return m_images.at(static_cast<std::size_t>(slot)); }
    const CImage& Image(int slot) const { return m_images.at(static_cast<std::size_t>(slot)); }
    std::array<BYTE, SETTINGS_SIZE>& InputSettings() { return m_inputSettings; }
    const std::array<BYTE, SETTINGS_SIZE>& InputSettings() const { return m_inputSettings; }
    std::array<BYTE, SETTINGS_SIZE>& MasterSettings() { return m_masterSettings; }
    const std::array<BYTE, SETTINGS_SIZE>& MasterSettings() const { return m_masterSettings; }
    std::array<BYTE, SPEAKER_TYPE_BYTES>& SpeakerTypes() { return m_speakerTypes; }
    const std::array<BYTE, SPEAKER_TYPE_BYTES>& SpeakerTypes() const { return m_speakerTypes; }
    std::array<BYTE, MODE_TABLE_SIZE>& ModeTable() { return m_modeTable; }
    const std::array<BYTE, MODE_TABLE_SIZE>& ModeTable() const { return m_modeTable; }
    std::array<BYTE, STATUS_BYTES>& Status() { return m_status; }
    int PresetNumber() const { return m_nPresetNumber; }
    void SetPresetNumber(int number) { m_nPresetNumber = number; }
    // The version text, cut or padded with zeros to 11 bytes.
    void SetVersion(std::string_view text);

private:
    std::vector<BYTE> AnswerRead(const CFrameAssembler& request);
    // A block read of slot 1..6 without the slot sub-code loads the preset:
    // the block becomes the current one and the slot the recalled preset.
    void LoadPresetBlock(const CFrameAssembler& request, const BlockLayout& layout);
    std::vector<BYTE> AnswerWrite(const CFrameAssembler& request);
    std::vector<BYTE> SystemValue(int index, int slot);
    bool WriteBlockOrItem(const CFrameAssembler& request);
    bool WriteSystemValue(const CFrameAssembler& request);
    // The firmware loader's answer to a firmware step (frame index 54..59).
    std::vector<BYTE> AnswerFirmwareStep(const CFrameAssembler& request);

    std::array<CImage, PRESET_SLOT_COUNT + 1> m_images{};
    std::array<BYTE, SETTINGS_SIZE> m_inputSettings{};
    std::array<BYTE, SETTINGS_SIZE> m_masterSettings{};
    std::array<BYTE, SPEAKER_TYPE_BYTES> m_speakerTypes{};
    std::array<BYTE, MODE_TABLE_SIZE> m_modeTable{};
    std::array<BYTE, STATUS_BYTES> m_status{};
    std::array<BYTE, VERSION_SIZE> m_version{};
    int m_nPresetNumber = 0;
    std::optional<CAmpStateFile> m_stateFile;
};
