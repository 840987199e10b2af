#pragma once

#include "core/content/DataContent.h"
#include "core/util/TextSizes.h"

#include <jansson.h>

namespace zev {

// A music track; the music player opens and streams the file itself.
class DataTrack : public DataContent {
public:
    explicit DataTrack(const json_t* entry);
    ~DataTrack() override;

    void play(bool fadeIn);

    char filename[pathSize];
    bool loop;
};

} // namespace zev
