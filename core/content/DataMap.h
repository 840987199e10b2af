#pragma once

#include "core/content/DataContent.h"
#include "core/util/TextSizes.h"

#include <SFML/System/Vector2.hpp>
#include <jansson.h>

namespace zev {

class DataCharacter;
class DataCutscene;
class DataTrack;
class Picture;

// A level, section "Game.Map". The Tiled file itself is loaded by the world
// when the level is played; here it is only read once to count its items.
class DataMap : public DataContent {
public:
    explicit DataMap(const json_t* value);
    ~DataMap() override;

    void postLoad() override;

    DataCharacter* player = nullptr;
    DataCutscene* intro = nullptr;
    DataCutscene* outro = nullptr;
    DataTrack* track = nullptr;
    Picture* preview = nullptr;
    sf::Vector2i spawn;
    char filename[pathSize] = {};
    char next[nameSize] = {};
    bool final = false;
    bool replay = false;
    bool restartOnDeath = false;
    bool recordsAchievement = false;
    bool recordsLeaderboard = false;
    int itemCount = 0;
    int pointsCount = 0;

private:
    void countObjects(const json_t* layer);
};

} // namespace zev
