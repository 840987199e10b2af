#pragma once

#include "core/util/EnumEntry.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <jansson.h>

#include <vector>

namespace zev {

class DataMap;
class Process;

enum GameModeValue { MODE_DREAM = 0, MODE_REPLAY = 1, MODE_NAVIGATION = 2, MODE_TRAINING = 3 };
enum DifficultyValue { DIFFICULTY_EASY = 0, DIFFICULTY_NORMAL = 1, DIFFICULTY_HARD = 2 };
// A map's closing cut-scene is no stage: the map is completed, and the save
// moved on, before it plays.
enum LevelStageValue { STAGE_INTRO = 0, STAGE_WORLD = 1 };

// A mode name not in the table reads as training; a difficulty as easy.
extern const EnumEntry GameMode[];
extern const EnumEntry Difficulty[];

// The mode is dream or navigation and the setting "Game.Cutscenes" is on.
bool cutscenesEnabled(int mode);

// The save game: the campaign state in the data tree's "Data.Game.Cache",
// written to save.json whenever it changes (never in training, which plays
// on a private cache).
class Progress {
public:
    static constexpr const char* fileName = "save.json";

    Progress();
    ~Progress();

    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void applyStyle();
    void tick();
    void drawTimer();

    sf::String totalTimeText() const;
    sf::String levelTimeText() const;
    sf::String cashText() const;
    sf::String deathsText() const;
    sf::String itemsTextAll() const;
    sf::String itemsTextCurrent() const;
    sf::String itemsTextOf(const char* mapName) const;

    void load();
    void newGame(int difficulty);
    void startTraining(const char* mapName);
    void erase();
    void save();
    bool isDefaultCache() const;

    bool hasFlag(const char* name) const;
    void setFlag(const char* name);
    void setBeaten(const char* mapName);

    void addDeath();
    void pickItem(int id, bool money);
    void setCheckpoint(int id);
    int checkpoint() const;
    bool hasAllMoney() const;
    void checkCollections();

    void setMap(const char* name, int mode, bool intro);
    void goToMap(const char* name, int mode, bool intro);
    // The goal or the boss: the time goes to the records, then the map is
    // completed at once.
    void finishLevel();
    // After an opening cut-scene: the world of the map follows.
    void afterCutscene();
    void completeLevel();
    void returnToOrigin();

    bool isMapFinished(const char* name) const;
    // The campaign's final map is finished in the save: only the finish page is left.
    bool isCampaignOver() const;
    bool isStoryMode() const;
    // A new array of map names; the caller releases it.
    json_t* levelList(int mode) const;
    bool menuHasNew(int mode) const;
    const char* menuMessage(int mode) const;

    DataMap* map;
    Process* process;
    int difficulty;
    int mode;
    int stage;
    sf::Text* timerText;
    json_t* campaign;
    json_t* cache;
    json_t* mapNode;
    bool finished;
    int cash;
    int deaths;
    float totalTime;
    float levelTime;

private:
    // The cache's member at a dotted path; without a cache, the saved game's.
    json_t* cacheBranch(const char* format, const char* name) const;
    void setCacheBranch(const char* format, const char* name, json_t* value);

    json_t* freshCache() const;
    void replaceTreeCache();
    void releasePrivateCache();
    void writeEmptySave();
    // Looks the map up; a map without a record sends the campaign back to its start.
    bool findMap(const char* name, int mode, bool intro);

    std::vector<DataMap*> campaignMaps() const;
    int pickedCount(const char* mapName) const;
    // Picked items and pick-ups of the campaign's maps.
    void countCampaignItems(int& picked, int& total) const;
    bool dreamEntryOpen() const;
    bool allItemFlagsSet(int category) const;

    bool privateCache;
};

extern Progress* progress;

} // namespace zev
