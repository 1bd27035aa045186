#pragma once
// Where running copies of the program claim HID device paths: one value per
// claimed path under a key of the user's settings, whose data names the
// claiming process. A claim is checked and written in one transaction, so that
// two copies picking at the same moment never both take a path.
#include <functional>
#include <optional>
#include <string>

class CUsbClaimStore {
public:
    enum class EClaim { Claimed, Taken, Failed };
    // Given the data of the present claim: true when it may be replaced.
    using ClaimIsFree = std::function<bool(const std::string& data)>;

    virtual ~CUsbClaimStore() = default;

    // False when the key does not exist or cannot be opened.
    virtual bool OpenKey() = 0;
    virtual void CreateKey() = 0;
    // Empties the key, creating it when it is missing: every claim goes. A key
    // that is empty already is left as it is.
    virtual void ClearKey() = 0;
    // The data of the claim of name, or nothing when there is none.
    virtual std::optional<std::string> ReadValue(const std::string& name) = 0;
    // In one transaction: writes data as the claim of name when there is no
    // claim or isFree says the present one is free (the key is created when it
    // is missing). Failed when the claim could not be written.
    virtual EClaim ClaimValue(const std::string& name, const std::string& data, const ClaimIsFree& isFree) = 0;
    // In one transaction: deletes the claim of name when its data is data.
    virtual void ReleaseValue(const std::string& name, const std::string& data) = 0;
};
