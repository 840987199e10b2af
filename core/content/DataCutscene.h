#pragma once

#include "core/content/DataContent.h"

#include <jansson.h>

#include <vector>

namespace zev {

class DataTrack;
class Picture;

// The slides, music and text of a scene before or after a level, section
// "Game.Cutscene".
class DataCutscene : public DataContent {
public:
    explicit DataCutscene(const json_t* value);
    ~DataCutscene() override;

    std::vector<Picture*> slides;
    DataTrack* track = nullptr;
    // A translation token.
    char text[nameSize] = {};
};

} // namespace zev
