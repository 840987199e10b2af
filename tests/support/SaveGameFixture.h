#pragma once

#include "core/app/FrameTimer.h"
#include "core/app/PopupBase.h"
#include "core/app/Settings.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/progress/Checksum.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/progress/Steam.h"
#include "core/util/JsonTree.h"
#include "support/LogCapture.h"

#include <string>

namespace zev::test {

// The services of a game run over a small campaign (tests/fixtures/progress)
// and the real datamodel, built and torn down in the application's order, so
// a test can also quit and start again over the files the last run wrote.
class SaveGameFixture : public LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        copyTree(std::string(ORBISCA_SOURCE_DIR) + "/data/dm", "data/dm");
        copyTree(std::string(ORBISCA_TEST_DIR) + "/fixtures/progress", "data/base");
    }

    void TearDown() override
    {
        stopGame();
        LogCapture::TearDown();
    }

    // Map records own pictures, so a database needs a display.
    void startGame(bool withDatabase = true)
    {
        checksum = new Checksum();
        dataStore = new DataStore();
        database = new Database();
        if (withDatabase) {
            database->load();
        }
        steam = new Steam();
        settings = new Settings(dataStore->data);
        records = new Records();
        progress = new Progress();
        achievementPopup = new PopupBase();
        frameTimer = new FrameTimer();
        running = true;
    }

    void stopGame()
    {
        if (!running) {
            return;
        }
        delete checksum;
        delete settings;
        delete progress;
        delete steam;
        delete records;
        delete database;
        delete achievementPopup;
        delete frameTimer;
        delete dataStore;
        checksum = nullptr;
        settings = nullptr;
        progress = nullptr;
        steam = nullptr;
        records = nullptr;
        database = nullptr;
        achievementPopup = nullptr;
        frameTimer = nullptr;
        dataStore = nullptr;
        running = false;
    }

    void restartGame()
    {
        stopGame();
        startGame();
    }

    static json_t* tree(const char* path) { return json_object_get_branch(dataStore->data, path); }

    static json_t* savedFile(const char* name) { return json_load_file(name, 0, nullptr); }

    static std::string names(const json_t* array)
    {
        std::string text;
        size_t index;
        const json_t* item;
        json_array_foreach(array, index, item)
        {
            text += (text.empty() ? "" : " ") + std::string(json_string_value(item));
        }
        return text;
    }

    void setCutscenes(bool on) { json_object_set_branch(settings->node, "Game.Cutscenes", json_boolean(on)); }

    bool running = false;
};

} // namespace zev::test
