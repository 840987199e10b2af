#pragma once

#include "core/content/DataContent.h"
#include "core/util/EnumEntry.h"

#include <SFML/Graphics/Color.hpp>
#include <jansson.h>

namespace zev {

class DataSheet;
class DataSound;

enum TracerKindValue { TRACER_NONE = 0, TRACER_LINE = 1, TRACER_SMOKE = 2 };
enum ImpactKindValue { IMPACT_NONE = 0, IMPACT_SPARK = 1 };
enum RotationKindValue { ROTATION_NONE = 0, ROTATION_DIRECTION = 1, ROTATION_ROTATION = 2 };

extern const EnumEntry TracerKind[];
extern const EnumEntry ImpactKind[];
extern const EnumEntry RotationKind[];

// A shot fired by a weapon, section "Game.Projectile".
class DataProjectile : public DataContent {
public:
    explicit DataProjectile(const json_t* value);

    // The explosion may name any projectile, even a later one or itself,
    // so it is resolved once the whole section exists.
    void postLoad() override;

    DataProjectile* explosion = nullptr;
    DataSheet* sheet = nullptr;
    DataSound* impactSound = nullptr;
    DataSound* activationSound = nullptr;
    ImpactKindValue impactKind = IMPACT_NONE;
    TracerKindValue tracerKind = TRACER_NONE;
    RotationKindValue rotationKind = ROTATION_NONE;
    sf::Color color;
    sf::Color impactColor;
    sf::Color tracerColor;
    float gravity = 0.f;
    float radius = 0.f;
    float scale = 0.f;
    float explosionForce = 0.f;
    float delay = 0.f;
    float lifetime = 0.f;
    bool explosionEnable = false;
    char explosionName[nameSize] = {};
    int explosionCount = 0;
    int bounces = 0;
};

} // namespace zev
