#pragma once
// The simulated amplifier's memory kept in a file, as an amplifier keeps it
// across power cycles: the six preset slots, the current image, the system
// values the program writes (input and master settings, speaker types, mode
// table) and the current preset number.
//
// The file is a tag line followed by those bytes at fixed places; a file of
// another size, with another tag or a preset number that is no slot is not
// one. It is written beside and renamed over the old one, and only when the
// memory differs from what the file holds.
#include <filesystem>
#include <string>
#include <string_view>

class CAmpModel;

class CAmpStateFile {
public:
    explicit CAmpStateFile(std::filesystem::path file) : m_file(std::move(file)) {}

    // Loads the file's memory into model. A missing or malformed file leaves
    // model as it is and says so in one line on stderr.
    void Load(CAmpModel& model);
    // Writes model's memory unless the file holds it already. A failed write
    // is said on stderr once until a write succeeds again.
    void Save(const CAmpModel& model);

    static std::string Encode(const CAmpModel& model);
    // False, with model untouched, when bytes are not a state.
    static bool Decode(std::string_view bytes, CAmpModel& model);

private:
    std::filesystem::path m_file;
    std::string m_saved; // what the file holds, as far as this process knows
    bool m_bSaveFailed = false;
};
