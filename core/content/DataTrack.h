#pragma once

#include "core/content/DataContent.h"

#include <jansson.h>

namespace zev {

// A music track; the music player opens and streams the file itself.
class DataTrack : public DataContent {
public:
    static constexpr int filenameSize = 264;

    explicit DataTrack(const json_t* entry);
    ~DataTrack() override;

    void play(bool fadeIn);

    char filename[filenameSize];
    bool loop;
};

} // namespace zev
