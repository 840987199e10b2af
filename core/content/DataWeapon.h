#pragma once

#include "core/content/DataContent.h"

#include <jansson.h>

namespace zev {

class DataProjectile;
class DataSound;

// What a character fires, section "Game.Weapon".
class DataWeapon : public DataContent {
public:
    explicit DataWeapon(const json_t* value);

    DataProjectile* projectile = nullptr;
    DataSound* shot = nullptr;
    float cone = 0.f;
    float speed = 0.f;
    int count = 0;
};

} // namespace zev
