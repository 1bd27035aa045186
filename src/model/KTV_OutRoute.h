#pragma once
// The output container of the channel tree: the ten outputs.
#include "model/KTV_OutData.h"
#include "model/RecordArray.h"

class CKTV_OutRoute : public CRecordArray<CKTV_OutData> {
public:
    CKTV_OutRoute();
};
