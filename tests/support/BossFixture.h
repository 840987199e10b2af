#pragma once

#include "core/content/DataSheet.h"
#include "core/media/AnimatedSprite.h"
#include "core/util/Geometry.h"
#include "core/util/Utility.h"
#include "support/WorldFixture.h"
#include "world/bosses/Boss.h"
#include "world/bosses/BossMain.h"
#include "world/effects/EffectSheet.h"
#include "world/objects/MapObjectButton.h"
#include "world/objects/MapObjectGate.h"
#include "world/weapons/Projectile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zev::test {

// A shot as it left the boss.
struct ShotSeen {
    int frame;
    sf::Vector2f from;
    sf::Vector2f velocity;
    // Of the velocity, in degrees from +x, y down.
    float angle;
};

// A warning or another sheet effect as it appeared.
struct SheetSeen {
    int frame;
    sf::Vector2f position;
    sf::Color colour;
    const Sheet* sheet;
    const Effect* effect;
};

// The shipped game data with the maps and records of tests/fixtures/bosses
// laid over it: two rooms, the right one the boss's arena (x 400 to 720, y
// 16 to 256) with its gates and buttons. Frames of 1/60 s with the random
// generator seeded; the player is a still character of the shipped hero
// that the test moves.
class BossFixture : public WorldFixture {
protected:
    static constexpr float frame = 1.f / 60.f;
    // Where the player stands in the arena: on the floor, left of the boss.
    static constexpr float standX = 460.f;
    static constexpr float floorY = 256.f;

    void startServices() override
    {
        copyGameData(shippedGameData);
        copyTree(ORBISCA_TEST_DIR "/fixtures/bosses", "data/base");
        services.start(upTo(SERVICE_FRAME_TIMER).loadDatabase().createLayers());
    }

    void SetUp() override
    {
        WorldFixture::SetUp();
        if (!IsSkipped()) {
            seedRandom(seed);
        }
    }

    // The map with the save game on it, and the player handed over in the
    // left room (the camera's first update resets the map).
    Map* start(const char* name)
    {
        progress->setMap(name, progress->mode, false);
        loadMap(name);
        player = addPlayer(standing(60.f), "Hero");
        return host.map;
    }

    // The hero's box standing on the floor, centred at x.
    static sf::FloatRect standing(float x) { return sf::FloatRect(x - 5.f, floorY - 22.f, 10.f, 22.f); }

    void moveTo(const sf::FloatRect& rect)
    {
        player->teleport(rect);
        player->physics.velocity = sf::Vector2f(0.f, 0.f);
    }

    // The player steps into the arena: the fight starts in that frame's touches.
    void enterArena(float x = standX)
    {
        moveTo(standing(x));
        play(1);
    }

    Boss* boss() const { return host.map->bosses.empty() ? nullptr : host.map->bosses[0]; }
    BossMain* mainBoss() const { return dynamic_cast<BossMain*>(boss()); }

    template <typename Kind>
    Kind* object(int id) const
    {
        return dynamic_cast<Kind*>(host.map->findObjectById(id));
    }

    MapObjectButton* button(int id) const { return object<MapObjectButton>(id); }

    // The gates of the fixture maps, ids 1 and 2.
    bool gatesClosed() const { return !object<MapObjectGate>(1)->hidden && !object<MapObjectGate>(2)->hidden; }
    bool gatesOpen() const { return object<MapObjectGate>(1)->hidden && object<MapObjectGate>(2)->hidden; }

    // The enabled button that is not pressed, or null.
    MapObjectButton* enabledButton() const
    {
        for (MapObjectButton* each : boss()->buttons) {
            if (each->enabled && !each->pressed) {
                return each;
            }
        }
        return nullptr;
    }

    // The player steps onto the button, then back where it stood.
    void press(const MapObjectButton* pressed)
    {
        const sf::FloatRect back = player->physics.rect;
        moveTo(pressed->body.rect);
        play(1);
        moveTo(back);
    }

    // Every button the boss enables, in turn.
    void pressAll()
    {
        for (MapObjectButton* next = enabledButton(); next != nullptr; next = enabledButton()) {
            press(next);
        }
    }

    // Frames until the main boss is in the state.
    void untilState(int state, int limit = 900)
    {
        for (int n = 0; n < limit && mainBoss()->state != state; ++n) {
            play(1);
        }
        ASSERT_EQ(state, mainBoss()->state);
    }

    template <typename Kind>
    int countEffects() const
    {
        int n = 0;
        for (Effect* effect : host.map->effects) {
            n += dynamic_cast<Kind*>(effect) != nullptr ? 1 : 0;
        }
        return n;
    }

    // Frames of play that record the shots made and the sheet effects shown
    // in each; frames are counted from 1 in each call.
    void watch(int frames, const std::function<void(int)>& each = nullptr)
    {
        std::vector<SheetSeen> before = sheetsNow(0);
        size_t shots = host.map->projectiles.size();
        play(frames, [&](int n) {
            // A boulder's shots are deleted: only growth counts.
            if (host.map->projectiles.size() < shots) {
                shots = 0;
            }
            for (size_t i = shots; i < host.map->projectiles.size(); ++i) {
                const Projectile* shot = host.map->projectiles[i];
                const sf::Vector2f v = shot->physics.velocity;
                shotsSeen.push_back({n, shot->physics.position, v, std::atan2(v.y, v.x) * 57.29578f});
            }
            shots = host.map->projectiles.size();
            const std::vector<SheetSeen> now = sheetsNow(n);
            for (const SheetSeen& seen : now) {
                if (std::find_if(before.begin(), before.end(), [&](const SheetSeen& old) {
                        return old.effect == seen.effect && old.sheet == seen.sheet && old.position == seen.position;
                    }) == before.end()) {
                    sheetsSeen.push_back(seen);
                }
            }
            before = now;
            if (each) {
                each(n);
            }
        });
    }

    // The sheet effects of the map now. An effect deleted in a frame may
    // leave its address to one made later in it, so an effect is known by
    // its address, sheet and place together.
    std::vector<SheetSeen> sheetsNow(int n) const
    {
        std::vector<SheetSeen> sheets;
        for (const Effect* effect : host.map->effects) {
            if (const EffectSheet* sheet = dynamic_cast<const EffectSheet*>(effect)) {
                sheets.push_back({n, sheet->position, sheet->sprite->colour, sheet->sprite->sheet, effect});
            }
        }
        return sheets;
    }

    // The warnings among the sheets seen (the boss's warning sheet).
    std::vector<SheetSeen> warnings() const
    {
        std::vector<SheetSeen> found;
        const Sheet* warning = mainBoss()->warningSheet->sheet;
        for (const SheetSeen& seen : sheetsSeen) {
            if (seen.sheet == warning) {
                found.push_back(seen);
            }
        }
        return found;
    }

    // The first frames, in order, in which shots were made.
    std::vector<int> volleyFrames() const
    {
        std::vector<int> frames;
        for (const ShotSeen& shot : shotsSeen) {
            if (frames.empty() || frames.back() != shot.frame) {
                frames.push_back(shot.frame);
            }
        }
        return frames;
    }

    unsigned seed = 1;
    Character* player = nullptr;
    std::vector<ShotSeen> shotsSeen;
    std::vector<SheetSeen> sheetsSeen;
};

} // namespace zev::test
