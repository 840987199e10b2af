#pragma once

#include "arcade/Arcade.h"
#include "arcade/ArcadeKinds.h"
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/content/DataSound.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/progress/Steam.h"
#include "core/util/JsonTree.h"
#include "core/util/Utility.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"
#include "support/ScriptedStore.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zev::test {

// Every service over the shipped data, and frames driven as a cabinet's host
// drives them: the stepper's fixed real step and sampled controls, then the
// subject's frame; the sounds each frame asks for are kept.
class ArcadeRig : public LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        if (!hasDisplay()) {
            GTEST_SKIP() << "no X display: the cabinets draw into textures";
        }
        copyGameData(shippedGameData);
    }

    void TearDown() override
    {
        delete game;
        game = nullptr;
        stepper.reset();
        services.stopFrom(SERVICE_CHECKSUM);
        store.reset();
        input.reset();
        LogCapture::TearDown();
    }

    // `edit` changes the data tree before the content is built.
    void startServices(const std::function<void(json_t*)>& edit = nullptr)
    {
        input = std::make_unique<ScriptedInput>();
        services.start(upTo(SERVICE_DATA_STORE));
        if (edit) {
            edit(dataStore->data);
        }
        services.start(upTo(SERVICE_FRAME_TIMER).loadDatabase().createLayers());
        style->load();
        records->registerLeaderboards();
        setStep(FrameStepper::sixtieth);
        // The controls start as held after their reset; a sample with nothing
        // held lets them go, as the game's first frames would.
        controls->update();
    }

    // A store whose boards answer after `latency` polls.
    void startWithStore(int latency)
    {
        store = std::make_unique<ScriptedStore>();
        store->latency = latency;
        for (const char* name : {"Easy", "Normal", "Hard"}) {
            store->addBoard(name, true);
        }
        for (const char* name : {"BrickOut", "Hexagon", "Race", "Snake", "Simon", "Tetris"}) {
            store->addBoard(name, false);
        }
        // A time board for every campaign map, as the store lists them.
        json_t* campaign = json_load_file(ORBISCA_SOURCE_DIR "/data/base/json/campaign.json", 0, nullptr);
        size_t index;
        json_t* map;
        json_array_foreach(json_object_get(campaign, "MapList"), index, map)
        {
            store->addBoard(json_string_value(map), true);
        }
        json_decref(campaign);
        startServices();
    }

    void setStep(int64_t microseconds)
    {
        stepper.reset();
        stepper = std::make_unique<FrameStepper>(*input, FrameStepper::stepperSamples, microseconds);
    }

    // A game of `id` as the cabinet builds it, driven by the frames below.
    template <typename Game = Arcade>
    Game* open(int id, bool withArrows = false)
    {
        delete game;
        game = createArcade(id, withArrows);
        subject = [this] {
            game->handleInput();
            game->update();
            if (drawing) {
                game->draw();
            }
        };
        return dynamic_cast<Game*>(game);
    }

    // One frame: the store's answers, then the subject.
    void frame(HeldActions held = holdNothing)
    {
        stepper->run(1, held, [this](int) {
            if (store) {
                steam->update();
                records->sync();
            }
            soundPlayer->queue.clear();
            subject();
            // A buffer asked for several times in a frame sounds once.
            lastSounds = soundPlayer->queue;
            std::sort(lastSounds.begin(), lastSounds.end());
            lastSounds.erase(std::unique(lastSounds.begin(), lastSounds.end()), lastSounds.end());
            heard.insert(heard.end(), lastSounds.begin(), lastSounds.end());
            soundPlayer->queue.clear();
        });
    }

    void frames(int count, HeldActions held = holdNothing)
    {
        for (int i = 0; i < count; ++i) {
            frame(held);
        }
    }

    // Presses for one frame and lets go the next; the sounds are those of both.
    void press(HeldActions held)
    {
        frame(held);
        std::vector<const sf::SoundBuffer*> pressed = lastSounds;
        frame(holdNothing);
        lastSounds.insert(lastSounds.end(), pressed.begin(), pressed.end());
    }

    // Frames holding `held` until `done`, at most `limit`; false on the limit.
    bool runUntil(const std::function<bool()>& done, int limit, HeldActions held = holdNothing)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            frame(held);
        }
        return done();
    }

    int frameCount() const { return stepper->frames(); }

    static const sf::SoundBuffer* sound(const char* metaPath)
    {
        const DataSound* record =
            database->getSound(json_string_value(json_object_get_branch(dataStore->data, metaPath)));
        return record != nullptr ? record->buffer : nullptr;
    }

    bool playedLast(const char* metaPath) const { return count(lastSounds, sound(metaPath)) > 0; }
    int timesPlayed(const char* metaPath) const { return count(heard, sound(metaPath)); }

    sf::Image screenImage() const { return game->texture->getTexture().copyToImage(); }

    // Whether a row band of the screen texture holds any drawn pixel.
    static bool bandLit(const sf::Image& image, unsigned top, unsigned height, unsigned left = 0,
                        unsigned width = Arcade::screenSize)
    {
        for (unsigned y = top; y < top + height; ++y) {
            for (unsigned x = left; x < left + width; ++x) {
                if (image.getPixel(x, y).a != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    static json_t* recordsFile() { return json_load_file("records.json", 0, nullptr); }

    static json_int_t savedHighScore(const char* name)
    {
        json_t* file = recordsFile();
        const json_int_t value = json_integer_value(json_object_get_branchf(file, "Highscore.%s", name));
        json_decref(file);
        return value;
    }

    static bool savedAchievement(const char* name)
    {
        json_t* file = recordsFile();
        const bool value = json_is_true(json_object_get_branchf(file, "Achievement.%s", name));
        json_decref(file);
        return value;
    }

    Arcade* game = nullptr;
    std::function<void()> subject;
    std::unique_ptr<ScriptedStore> store;
    std::unique_ptr<ScriptedInput> input;
    std::unique_ptr<FrameStepper> stepper;
    bool drawing = true;
    std::vector<const sf::SoundBuffer*> lastSounds;
    std::vector<const sf::SoundBuffer*> heard;

private:
    static int count(const std::vector<const sf::SoundBuffer*>& list, const sf::SoundBuffer* buffer)
    {
        int n = 0;
        for (const sf::SoundBuffer* item : list) {
            n += (buffer != nullptr && item == buffer) ? 1 : 0;
        }
        return n;
    }
};

} // namespace zev::test
