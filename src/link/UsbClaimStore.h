#pragma once
// Where running copies of the program claim HID device paths: one value per
// claimed path (data "0") under a key of the user's settings. Reads and
// writes of single values need no further locking between the copies.
#include <string>

class CUsbClaimStore {
public:
    virtual ~CUsbClaimStore() = default;

    // False when the key does not exist or cannot be opened.
    virtual bool OpenKey() = 0;
    virtual void CreateKey() = 0;
    // Deletes the key with every claim in it.
    virtual void DeleteKey() = 0;
    virtual bool HasValue(const std::string& name) = 0;
    virtual void SetValue(const std::string& name, const std::string& data) = 0;
    virtual void DeleteValue(const std::string& name) = 0;
};
