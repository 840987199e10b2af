/*
 * Keeps the player's run: the cache branch of the data tree (mode, difficulty, current map, flags,
 * per-map items, stats) and the live counters for cash, deaths and times. load reads the cache.
 * setMap, goToMap and completeLevel drive the level flow, and save writes the counters into the
 * cache and, outside training, writes the cache to disk through checksum->write. Training uses a
 * private cache built from the model defaults and kept out of the tree; it is released when
 * training ends or another cache is bound, and reads fall back to the tree cache while no cache is
 * bound. Flags, items, deaths, checkpoints and map changes all call save at once.
 */
#include "core/progress/Progress.h"

#include "core/app/FrameTimer.h"
#include "core/app/Log.h"
#include "core/app/Process.h"
#include "core/app/Screen.h"
#include "core/app/Settings.h"
#include "core/app/Style.h"
#include "core/content/DataItem.h"
#include "core/content/DataMap.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/progress/Checksum.h"
#include "core/progress/Records.h"
#include "core/text/TextFormat.h"
#include "core/util/JsonTree.h"
#include "core/util/StringHelpers.h"
#include "core/util/TextSizes.h"

#include <cstring>
#include <limits>
#include <string>

namespace zev {

Progress* progress = nullptr;

const EnumEntry GameMode[] = {
    {MODE_TRAINING,   "training"  },
    {MODE_DREAM,      "dream"     },
    {MODE_NAVIGATION, "navigation"},
    {MODE_REPLAY,     "replay"    },
    {MODE_TRAINING,   nullptr     },
};

const EnumEntry Difficulty[] = {
    {DIFFICULTY_EASY,   "easy"  },
    {DIFFICULTY_NORMAL, "normal"},
    {DIFFICULTY_HARD,   "hard"  },
    {DIFFICULTY_EASY,   nullptr },
};

namespace {

// Path of the saved game in dataStore->data, and of its defaults in dataStore->model.
const char* const cachePath = "Data.Game.Cache";
// Model path a new per-map entry is filled from.
const char* const mapEntryModel = "Data.Game.Cache.Map";
// Setting this flag zeroes the cash.
const char* const donationFlag = "MoneyDonated";
const char* const allMoneyFlag = "HasMoney";

bool isEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

sf::String decimal(int value)
{
    return sf::String(std::to_string(value));
}

// A save edited up to a counter's limit keeps it there rather than wrap.
int countUp(int value, const char* counter)
{
    // A death count of INT_MAX stays at INT_MAX and a warning is logged.
    if (value == std::numeric_limits<int>::max()) {
        logger->write(LOG_WARN, "%s count is at its maximum", counter);
        return value;
    }
    return value + 1;
}

} // namespace

// Cut-scenes play only in dream and navigation, and only while the setting allows them.
bool cutscenesEnabled(int mode)
{
    return (mode == MODE_DREAM || mode == MODE_NAVIGATION) && settings->cutscenes();
}

// campaign and cache point into dataStore->data and are not owned, except while privateCache is
// true.
Progress::Progress()
    : map(nullptr)
    , process(nullptr)
    , difficulty(DIFFICULTY_EASY)
    , mode(MODE_DREAM)
    , stage(STAGE_WORLD)
    , timerText(new sf::Text())
    , campaign(json_object_get_branch(dataStore->data, "Data.Game.Campaign"))
    , cache(json_object_get_branch(dataStore->data, cachePath))
    , mapNode(nullptr)
    , finished(false)
    , cash(0)
    , deaths(0)
    , totalTime(0.0f)
    , levelTime(0.0f)
    , privateCache(false)
{
    timerText->setPosition(5.0f, 5.0f);
    timerText->setOutlineThickness(3.0f);
}

Progress::~Progress()
{
    releasePrivateCache();
    delete timerText;
}

void Progress::applyStyle()
{
    const FontStyle* text = style->menu.text;
    if (text == nullptr) {
        return;
    }
    if (text->font != nullptr) {
        timerText->setFont(*text->font);
    }
    timerText->setCharacterSize(text->size);
    timerText->setFillColor(text->colour);
    // The outline is the fill colour inverted: fill (255,200,0) gives an outline of (0,55,255).
    timerText->setOutlineColor(sf::Color(255 - text->colour.r, 255 - text->colour.g, 255 - text->colour.b, 255));
}

void Progress::tick()
{
    const float step = frameTimer->getDelta(false);
    totalTime += step;
    // Both times advance by the same frame step; levelTime is reset at each map change.
    levelTime += step;
}

void Progress::drawTimer()
{
    // Always shown in training; in other modes, only when the timer setting is on.
    if (mode != MODE_TRAINING && !settings->timer()) {
        return;
    }
    timerText->setString(totalTimeText());
    screen->draw(*timerText, Screen::interfaceLayer, SHADING_PLAIN);
}

sf::String Progress::totalTimeText() const
{
    return formatTime(totalTime);
}

sf::String Progress::levelTimeText() const
{
    return formatTime(levelTime);
}

sf::String Progress::cashText() const
{
    return sf::String("$ ") + decimal(cash);
}

sf::String Progress::deathsText() const
{
    return decimal(deaths);
}

sf::String Progress::itemsTextAll() const
{
    int picked = 0;
    int total = 0;
    countCampaignItems(picked, total);
    return formatPercent(picked, total);
}

sf::String Progress::itemsTextCurrent() const
{
    // Items picked in the current map against its item count; the count is 0 when there is no map.
    return formatPercent(static_cast<int>(json_array_size(json_object_get(mapNode, "Item"))),
                         map != nullptr ? map->itemCount : 0);
}

sf::String Progress::itemsTextOf(const char* mapName) const
{
    // An empty or unknown map name gives a total of 0.
    const DataMap* named = isEmpty(mapName) ? nullptr : database->getMap(mapName);
    return formatPercent(pickedCount(mapName), named != nullptr ? named->itemCount : 0);
}

// Saving, loading and the life of the save game

void Progress::load()
{
    // The private training cache is released before cache is bound to the tree again.
    map = nullptr;
    process = nullptr;
    finished = false;
    releasePrivateCache();
    cache = json_object_get_branch(dataStore->data, cachePath);
    mode = enumFromName(json_string_value(cacheBranch("Current.Mode", nullptr)), GameMode);
    difficulty = enumFromName(json_string_value(cacheBranch("Difficulty", nullptr)), Difficulty);
    // Missing stats read as 0, because jansson's value getters return 0 for null or for another
    // type.
    cash = static_cast<int>(json_integer_value(cacheBranch("Stats.Cash", nullptr)));
    deaths = static_cast<int>(json_integer_value(cacheBranch("Stats.Deaths", nullptr)));
    totalTime = static_cast<float>(json_number_value(cacheBranch("Stats.Time", nullptr)));
    levelTime = static_cast<float>(json_number_value(cacheBranch("Stats.Level", nullptr)));
    // A game closed after the final map was completed, before the finish page.
    finished = isCampaignOver();
    // Copied because findMap may call goToMap, which replaces the "Current.Map" string that the
    // cache holds.
    char current[nameSize];
    copyText(current, sizeof(current), json_string_value(cacheBranch("Current.Map", nullptr)));
    // The intro plays only for a cache still marked Default, that is, one that has never been
    // saved.
    setMap(current, mode, isDefaultCache());
}

void Progress::newGame(int newDifficulty)
{
    map = nullptr;
    process = nullptr;
    // Binds the tree to fresh defaults and drops the map node, which pointed into the old cache.
    replaceTreeCache();
    const char* start = json_string_value(json_object_get(campaign, "Start"));
    // The start map comes from the campaign, or is empty when the campaign names none.
    setCacheBranch("Current.Map", nullptr, json_string(start != nullptr ? start : ""));
    const char* difficultyName = enumToName(newDifficulty, Difficulty);
    setCacheBranch("Difficulty", nullptr, json_string(difficultyName != nullptr ? difficultyName : "easy"));
    // Empties save.json through the checksum, so the file and its sum change together.
    writeEmptySave();
}

void Progress::erase()
{
    map = nullptr;
    process = nullptr;
    finished = false;
    replaceTreeCache();
    writeEmptySave();
}

void Progress::startTraining(const char* mapName)
{
    map = nullptr;
    process = nullptr;
    releasePrivateCache();
    // A new value owned by Progress while privateCache is true; it is never in the tree, and save
    // writes nothing to disk in training.
    cache = freshCache();
    privateCache = true;
    mode = MODE_TRAINING;
    difficulty = DIFFICULTY_EASY;
    deaths = 0;
    totalTime = 0.0f;
    levelTime = 0.0f;
    setMap(mapName, MODE_TRAINING, false);
}

void Progress::save()
{
    if (cache == nullptr) {
        return;
    }
    // The stats go into the cache in every mode, the private training cache included.
    setCacheBranch("Stats.Cash", nullptr, json_integer(cash));
    setCacheBranch("Stats.Deaths", nullptr, json_integer(deaths));
    setCacheBranch("Stats.Time", nullptr, json_real(totalTime));
    setCacheBranch("Stats.Level", nullptr, json_real(levelTime));
    if (mode == MODE_TRAINING) {
        return;
    }
    // Marks the cache as played, so the next load skips the intro.
    setCacheBranch("Default", nullptr, json_false());
    checksum->write(fileName, cache);
}

bool Progress::isDefaultCache() const
{
    return json_is_true(json_object_get_branch(dataStore->data, "Data.Game.Cache.Default"));
}

json_t* Progress::freshCache() const
{
    // Builds a new value from the model's defaults for the cache branch.
    return DataStore::fillDefaults(nullptr, json_object_get_branch(dataStore->model, cachePath));
}

void Progress::replaceTreeCache()
{
    releasePrivateCache();
    // The old node goes with its map entries.
    mapNode = nullptr;
    json_object_set_branch(dataStore->data, cachePath, freshCache());
    // cache is read back from the tree rather than kept from freshCache's result.
    cache = json_object_get_branch(dataStore->data, cachePath);
}

void Progress::releasePrivateCache()
{
    // Only a private cache is owned; the tree cache belongs to dataStore.
    if (privateCache) {
        json_decref(cache);
        cache = nullptr;
        mapNode = nullptr;
        privateCache = false;
    }
}

void Progress::writeEmptySave()
{
    json_t* empty = json_object();
    checksum->write(fileName, empty);
    json_decref(empty);
}

// Flags, statistics and items

bool Progress::hasFlag(const char* name) const
{
    // An empty name is never a set flag.
    return !isEmpty(name) && json_is_true(cacheBranch("Flags.%s", name));
}

void Progress::setFlag(const char* name)
{
    if (isEmpty(name)) {
        return;
    }
    // Every flag name is offered to records as an achievement.
    records->unlock(enumFromName(name, AchievementFlag));
    setCacheBranch("Flags.%s", name, json_true());
    save();
    if (std::strcmp(name, donationFlag) == 0) {
        // The donated cash leaves with the next save.
        cash = 0;
    }
    // The process is told last, after the flag is saved.
    if (process != nullptr) {
        process->onFlagChanged();
    }
}

void Progress::setBeaten(const char* mapName)
{
    char flag[nameSize];
    // Map "Lab1" gives the flag "BeatenLab1", and a null name gives "Beaten"; the result is copied
    // into a nameSize buffer.
    copyText(flag, sizeof(flag), ("Beaten" + std::string(mapName != nullptr ? mapName : "")).c_str());
    setFlag(flag);
}

void Progress::addDeath()
{
    deaths = countUp(deaths, "Death");
    save();
}

void Progress::pickItem(int id, bool money)
{
    // Without a map node, items stays null and the item is not recorded.
    json_t* items = json_object_get(mapNode, "Item");
    // A node whose "Item" is missing or is not an array gets a new empty array.
    if (mapNode != nullptr && !json_is_array(items)) {
        items = json_array();
        json_object_set_new(mapNode, "Item", items);
    }
    json_array_append_new(items, json_integer(id));
    if (money) {
        cash = countUp(cash, "Cash");
        // All money means cash equals the sum of pointsCount over the campaign maps: maps of 10
        // and 15 points need cash 25.
        if (hasAllMoney()) {
            setFlag(allMoneyFlag);
        }
    }
    checkCollections();
    save();
}

void Progress::setCheckpoint(int id)
{
    // goToMap resets this to -1 when a map is entered.
    setCacheBranch("Current.Checkpoint", nullptr, json_integer(id));
    save();
}

int Progress::checkpoint() const
{
    return static_cast<int>(json_integer_value(cacheBranch("Current.Checkpoint", nullptr)));
}

bool Progress::hasAllMoney() const
{
    int total = 0;
    for (const DataMap* campaignMap : campaignMaps()) {
        total += campaignMap->pointsCount;
    }
    return cash == total;
}

void Progress::checkCollections()
{
    int picked = 0;
    int total = 0;
    countCampaignItems(picked, total);
    // With no campaign items at all, 0 equals 0 and this unlocks too.
    if (picked == total) {
        records->unlock(ACHIEVEMENT_COLLECTALL);
    }
    if (allItemFlagsSet(ITEM_FRESHENER)) {
        records->unlock(ACHIEVEMENT_COLLECTFRESH);
    }
    if (allItemFlagsSet(ITEM_GAME)) {
        records->unlock(ACHIEVEMENT_COLLECTGAMES);
    }
}

// True when no item of the category exists.
bool Progress::allItemFlagsSet(int category) const
{
    for (const DataItem* item : database->items) {
        if (item->category == category && !hasFlag(item->flag)) {
            return false;
        }
    }
    return true;
}

// The level flow

void Progress::setMap(const char* name, int newMode, bool intro)
{
    // A local copy keeps the name valid while the cache is written.
    char wanted[nameSize];
    copyText(wanted, sizeof(wanted), name);
    if (map != nullptr) {
        // The map being left becomes the origin that returnToOrigin goes back to.
        setCacheBranch("Current.Origin", nullptr, json_string(map->name));
    }
    mode = newMode;
    // false means findMap has already gone to the campaign start through goToMap, which ran setMap
    // itself.
    if (!findMap(wanted, newMode, intro)) {
        return;
    }
    // The per-map entry is looked up by name and created from the model defaults when it is
    // absent; there is none without a map or a cache.
    mapNode = map != nullptr && cache != nullptr ? cacheBranch("Map.%s", wanted) : nullptr;
    if (map != nullptr && cache != nullptr && mapNode == nullptr) {
        mapNode = DataStore::fillDefaults(nullptr, json_object_get_branch(dataStore->model, mapEntryModel));
        setCacheBranch("Map.%s", wanted, mapNode);
    }
    // The intro stage is used only when it is asked for and cut-scenes are on.
    stage = intro && cutscenesEnabled(newMode) ? STAGE_INTRO : STAGE_WORLD;
    save();
}

bool Progress::findMap(const char* name, int newMode, bool intro)
{
    // Once the campaign is finished, an empty or unknown map is accepted with map null.
    map = isEmpty(name) ? nullptr : database->getMap(name);
    // After the final map the next one may rightly be none: the campaign is over.
    if (map != nullptr || finished) {
        return true;
    }
    const char* start = json_string_value(json_object_get(campaign, "Start"));
    if (isEmpty(name)) {
        logger->write(LOG_ERR, "Map \"\" is not found");
    }
    // No start, or a missing map that is itself the start, is accepted with no map; going to the
    // start here would fail the same way again and call back into goToMap without end.
    if (isEmpty(start) || std::strcmp(name, start) == 0) {
        mapNode = nullptr;
        return true;
    }
    logger->write(LOG_WARN, "Starting the campaign from \"%s\"", start);
    goToMap(start, newMode, intro);
    return false;
}

void Progress::goToMap(const char* name, int newMode, bool intro)
{
    // Copied first: the name may be the cache's own "Current.Origin".
    char current[nameSize];
    copyText(current, sizeof(current), name);
    setCacheBranch("Current.Map", nullptr, json_string(current));
    const char* modeName = enumToName(newMode, GameMode);
    setCacheBranch("Current.Mode", nullptr, json_string(modeName != nullptr ? modeName : "training"));
    // -1: no checkpoint reached yet in the new map.
    setCacheBranch("Current.Checkpoint", nullptr, json_integer(-1));
    levelTime = 0.0f;
    setMap(current, newMode, intro);
}

void Progress::finishLevel()
{
    // Only maps with recordsLeaderboard submit their level time.
    if (map != nullptr && map->recordsLeaderboard) {
        records->submitTime(map->name, levelTime);
    }
    // Before any closing cut-scene: a game closed while it plays keeps the map finished.
    completeLevel();
    levelTime = 0.0f;
}

void Progress::afterCutscene()
{
    if (stage == STAGE_INTRO) {
        stage = STAGE_WORLD;
    }
}

void Progress::completeLevel()
{
    if (map == nullptr) {
        // Nothing to complete: let the game state leave.
        finished = true;
        return;
    }
    const DataMap* completed = map;
    // setBeaten saves before "Finished" is set; that mark reaches disk with the save that
    // goToMap's setMap makes.
    setBeaten(completed->name);
    json_object_set_new(mapNode, "Finished", json_true());
    // With finished set, an empty next map is accepted by findMap.
    if (completed->final) {
        finished = true;
    }
    if (mode == MODE_DREAM || mode == MODE_NAVIGATION) {
        // Dream and navigation both go on to the map's next, in navigation mode and with its
        // intro.
        goToMap(completed->next, MODE_NAVIGATION, true);
    } else if (mode == MODE_REPLAY) {
        returnToOrigin();
    } else {
        // Training ends: the private cache is dropped and finished lets the game state leave.
        releasePrivateCache();
        finished = true;
    }
}

void Progress::returnToOrigin()
{
    char origin[nameSize];
    // The origin map is entered without an intro.
    copyText(origin, sizeof(origin), json_string_value(cacheBranch("Current.Origin", nullptr)));
    goToMap(origin, MODE_NAVIGATION, false);
}

// Level lists

bool Progress::isMapFinished(const char* name) const
{
    return !isEmpty(name) && json_is_true(cacheBranch("Map.%s.Finished", name));
}

bool Progress::isCampaignOver() const
{
    for (const DataMap* campaignMap : campaignMaps()) {
        // The campaign is over when any final campaign map is finished.
        if (campaignMap->final && isMapFinished(campaignMap->name)) {
            return true;
        }
    }
    return false;
}

bool Progress::isStoryMode() const
{
    return mode == MODE_DREAM || mode == MODE_REPLAY;
}

json_t* Progress::levelList(int listMode) const
{
    // A new array the caller owns; json_array_append adds a reference to each listed item.
    json_t* list = json_array();
    size_t index;
    json_t* item;
    if (listMode == MODE_DREAM) {
        json_array_foreach(json_object_get(campaign, "Dream"), index, item)
        {
            json_t* level = json_object_get(item, "Level");
            // Dream lists the levels whose flag is set and that are not yet finished.
            if (hasFlag(json_string_value(json_object_get(item, "Flag"))) && !isMapFinished(json_string_value(level))) {
                json_array_append(list, level);
            }
        }
    } else if (listMode == MODE_NAVIGATION) {
        const char* group;
        json_t* members;
        // Groups are visited in object order, and the first group with an unfinished level is the
        // only one listed.
        json_object_foreach(json_object_get(campaign, "Navigation"), group, members)
        {
            json_array_foreach(json_object_get(members, "Levels"), index, item)
            {
                if (!isEmpty(json_string_value(item)) && !isMapFinished(json_string_value(item))) {
                    json_array_append(list, item);
                }
            }
            if (json_array_size(list) > 0) {
                break;
            }
        }
    } else {
        json_array_foreach(json_object_get(campaign, "MapList"), index, item)
        {
            const char* name = json_string_value(item);
            const DataMap* listed = isEmpty(name) ? nullptr : database->getMap(name);
            if (listed == nullptr) {
                continue;
            }
            // Replay lists replayable maps that are finished; any other mode lists maps that
            // record no achievement, or whose achievement, named after the map, is unlocked.
            const bool wanted = listMode == MODE_REPLAY
                ? listed->replay && isMapFinished(name)
                : !listed->recordsAchievement || records->isUnlocked(enumFromName(name, AchievementId));
            if (wanted) {
                json_array_append(list, item);
            }
        }
    }
    return list;
}

bool Progress::dreamEntryOpen() const
{
    size_t index;
    json_t* item;
    json_array_foreach(json_object_get(campaign, "Dream"), index, item)
    {
        if (hasFlag(json_string_value(json_object_get(item, "Flag"))) &&
            !isMapFinished(json_string_value(json_object_get(item, "Level")))) {
            return true;
        }
    }
    return false;
}

bool Progress::menuHasNew(int listMode) const
{
    // Menus other than dream always count as new.
    return listMode != MODE_DREAM || dreamEntryOpen();
}

const char* Progress::menuMessage(int listMode) const
{
    // Empty when there is nothing to explain; otherwise the freshener message while some dream
    // flag is missing, and the overslept message once every flag is set.
    if (listMode != MODE_DREAM || dreamEntryOpen()) {
        return "";
    }
    size_t index;
    json_t* item;
    json_array_foreach(json_object_get(campaign, "Dream"), index, item)
    {
        if (!hasFlag(json_string_value(json_object_get(item, "Flag")))) {
            return "Game.Message.BedFreshener";
        }
    }
    return "Game.Message.BedOverslept";
}

// Helpers

std::vector<DataMap*> Progress::campaignMaps() const
{
    std::vector<DataMap*> maps;
    size_t index;
    json_t* item;
    json_array_foreach(json_object_get(campaign, "MapList"), index, item)
    {
        const char* name = json_string_value(item);
        // Names that are empty or unknown are skipped.
        DataMap* listed = isEmpty(name) ? nullptr : database->getMap(name);
        if (listed != nullptr) {
            maps.push_back(listed);
        }
    }
    return maps;
}

void Progress::countCampaignItems(int& picked, int& total) const
{
    // Adds to picked and total, so callers start both at 0.
    for (const DataMap* campaignMap : campaignMaps()) {
        picked += pickedCount(campaignMap->name);
        total += campaignMap->itemCount;
    }
}

int Progress::pickedCount(const char* mapName) const
{
    if (isEmpty(mapName)) {
        return 0;
    }
    // A missing item array counts as 0, because json_array_size returns 0 for null.
    return static_cast<int>(json_array_size(cacheBranch("Map.%s.Item", mapName)));
}

json_t* Progress::cacheBranch(const char* format, const char* name) const
{
    // Once a training cache is released the menus still read the saved game.
    const json_t* source = cache != nullptr ? cache : json_object_get_branch(dataStore->data, cachePath);
    if (source == nullptr) {
        return nullptr;
    }
    return name != nullptr ? json_object_get_branchf(source, format, name) : json_object_get_branch(source, format);
}

void Progress::setCacheBranch(const char* format, const char* name, json_t* value)
{
    // With no cache the value is released, so the setter always takes ownership of `value`.
    if (cache == nullptr) {
        json_decref(value);
        return;
    }
    if (name != nullptr) {
        json_object_set_branchf(cache, value, format, name);
    } else {
        json_object_set_branch(cache, format, value);
    }
}

} // namespace zev
