#pragma once
// A group box: an etched frame with its title in the top edge, over the
// parent's skin.
#include "platform/ui/Button.h"

#include <string>

class CSxGroupBox : public CButton {
public:
    void SetTitle(const std::string& text);

protected:
    void PreSubclassWindow() override;
};
