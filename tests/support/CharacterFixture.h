#pragma once

#include "core/content/DataSound.h"
#include "core/media/AnimatedSprite.h"
#include "core/media/SoundPlayer.h"
#include "core/util/Utility.h"
#include "support/WorldFixture.h"
#include "world/bodies/Body.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace zev::test {

// A host that counts the process's entry points the level calls.
class CountingHost : public WorldHost {
public:
    void openPauseMenu() override { ++pauses; }
    void fadeIn() override { ++fades; }

    int pauses = 0;
    int fades = 0;
};

// The records and one-room maps of tests/fixtures/characters (made by
// tools/make_maps.py from its sources), with the real controllers, and
// frames stepped at 1/60 s with scripted controls.
class CharacterFixture : public WorldFixture {
protected:
    CharacterFixture() { fixtures = "characters"; }

    void SetUp() override
    {
        WorldFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The maps are drawn with the game's own tiles.
        copyTree(ORBISCA_SOURCE_DIR "/data/base/maps/tiles", "maps/tiles");
        seedRandom(7);
    }

    void TearDown() override
    {
        delete counting.map;
        counting.map = nullptr;
        WorldFixture::TearDown();
    }

    // A map of the fixtures on the counting host.
    Map* open(const char* name)
    {
        delete counting.map;
        counting.player = nullptr;
        counting.map = new Map(&counting, database->getMap(name));
        return counting.map;
    }

    // The player of the record with its own controller, handed over as the
    // world process does.
    Character* addHero(const sf::FloatRect& start, const char* record = "Hero")
    {
        Character* hero = new Character(&counting, database->getCharacter(record), start);
        counting.player = hero;
        counting.map->camera->setTarget(&hero->physics.position);
        counting.map->characters.push_back(hero);
        return hero;
    }

    Character* addCharacter(const char* record, const sf::FloatRect& start)
    {
        Character* character = new Character(&counting, database->getCharacter(record), start);
        counting.map->characters.push_back(character);
        return character;
    }

    // A character as the map file places one: the record, the rectangle and
    // the object's "properties" array (JSON text).
    Character* placeCharacter(const char* record, const sf::FloatRect& rect, const char* properties = "[]")
    {
        json_t* object = json_pack("{s:s,s:f,s:f,s:f,s:f,s:o}", "name", record, "x", rect.left, "y", rect.top, "width",
                                   rect.width, "height", rect.height, "properties", json_loads(properties, 0, nullptr));
        Character* character = new Character(&counting, object);
        json_decref(object);
        counting.map->characters.push_back(character);
        return character;
    }

    // Deletes every character of the map but those of the records named.
    void keepOnly(std::initializer_list<const char*> names)
    {
        std::vector<Character*>& list = counting.map->characters;
        for (size_t i = 0; i < list.size();) {
            const bool kept = std::any_of(names.begin(), names.end(), [&](const char* name) {
                return std::strcmp(list[i]->data->name, name) == 0;
            });
            if (kept) {
                ++i;
            } else {
                delete list[i];
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    // The first character of the record.
    Character* find(const char* name) const
    {
        for (Character* character : counting.map->characters) {
            if (std::strcmp(character->data->name, name) == 0) {
                return character;
            }
        }
        return nullptr;
    }

    // Frames of play: the map's update, then the player's touches.
    void step(const std::vector<HeldActions>& held, const std::function<void(int)>& each = nullptr)
    {
        FrameStepper stepper(input);
        stepper.run(held, [this, &each](int frame) {
            counting.map->update();
            if (counting.player != nullptr) {
                counting.map->touchObjects(counting.player);
            }
            if (each) {
                each(frame);
            }
        });
    }

    void step(int frames, HeldActions held = holdNothing, const std::function<void(int)>& each = nullptr)
    {
        step(std::vector<HeldActions>(static_cast<size_t>(frames), held), each);
    }

    // How often the sound was asked for since the queue was last emptied.
    static long played(const char* sound)
    {
        const sf::SoundBuffer* buffer = database->getSound(sound)->buffer;
        return std::count(soundPlayer->queue.begin(), soundPlayer->queue.end(), buffer);
    }

    CountingHost counting;
};

} // namespace zev::test
