#pragma once
// The microphone-input container of the channel tree: one microphone input.
#include "model/MIC_InData.h"
#include "model/RecordArray.h"

class CKTV_MicRoute : public CRecordArray<CMIC_InData> {
public:
    CKTV_MicRoute();
};
