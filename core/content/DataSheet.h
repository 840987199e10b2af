#pragma once

#include "core/content/DataContent.h"
#include "core/media/Sheet.h"

#include <jansson.h>

namespace zev {

// An image cut into equal frames, with the time of one frame when all of
// them play in a loop.
class DataSheet : public DataContent {
public:
    // Taken for a rate that is not positive, which would never advance a frame.
    static constexpr float fallbackRate = 0.1f;

    explicit DataSheet(const json_t* entry);
    ~DataSheet() override;

    Sheet* sheet;
    float rate;

private:
    static int readFrames(const json_t* entry, const char* filename);
    static float readRate(const json_t* entry, const char* filename);
};

} // namespace zev
