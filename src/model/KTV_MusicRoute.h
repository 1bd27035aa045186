#pragma once
// The music-input container of the channel tree: the six music inputs.
#include "model/Music_InData.h"
#include "model/RecordArray.h"

class CKTV_MusicRoute : public CRecordArray<CMusic_InData> {
public:
    CKTV_MusicRoute();
};
