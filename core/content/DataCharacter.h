/*
 * Declares the character record and the AI kinds its data names.
 */
#pragma once

#include "core/content/DataContent.h"
#include "core/util/EnumEntry.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <jansson.h>

namespace zev {

// Forward declarations suffice because the record holds only pointers to these records.
class DataModel;
class DataSound;
class DataWeapon;

enum AIKindValue {
    AI_IDLE = 0,
    AI_PLAYER = 1,
    AI_FLOAT = 2,
    AI_CRAWL = 3,
    AI_CANNON = 4,
    AI_SNIPER = 5,
    AI_JUMPER = 6,
    AI_FOLLOW = 7,
    AI_LEVELER = 8,
    AI_BOUNCER = 9,
    AI_THROWER = 10
};

extern const EnumEntry AIKind[];

// The player or an enemy, section "Game.Character".
class DataCharacter : public DataContent {
public:
    explicit DataCharacter(const json_t* value);

    // Pointers to records the database owns; the character declares no destructor and frees none
    // of them.
    DataModel* model = nullptr;
    DataWeapon* weapon = nullptr;
    AIKindValue ai = AI_IDLE;
    DataSound* dieSound = nullptr;
    DataSound* jumpSound = nullptr;
    DataSound* landSound = nullptr;
    DataSound* swimSound = nullptr;
    // Read from the X and Y members of Game.Hitbox and Game.Offset.
    sf::Vector2f hitbox;
    sf::Vector2f offset;
    sf::Color color;
    float barrel = 0.f;
    float speed = 0.f;
    float jump = 0.f;
    float gravity = 0.f;
};

} // namespace zev
