#pragma once

#include "core/app/FrameTimer.h"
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
        copyGameData("progress");
    }

    // Map records own pictures, so a database needs a display.
    void startGame(bool withDatabase = true)
    {
        ServiceSet game = gameServices;
        services.start(game.loadDatabase(withDatabase));
    }

    // Everything but the log, whose lines go on.
    void stopGame() { services.stopFrom(SERVICE_CHECKSUM); }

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

    // What startGame builds; a suite may add to it first.
    ServiceSet gameServices = upTo(SERVICE_PROGRESS).with(SERVICE_ACHIEVEMENT_POPUP).with(SERVICE_FRAME_TIMER);
};

} // namespace zev::test
