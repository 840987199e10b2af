/*
 * Builds a weapon record, resolving its shot sound and projectile by name while constructing;
 * cone, speed and count are read directly.
 */
#include "core/content/DataWeapon.h"

#include "core/content/ContentReaders.h"
#include "core/content/Database.h"

namespace zev {

DataWeapon::DataWeapon(const json_t* value)
{
    cone = readNumber(value, "Cone");
    speed = readNumber(value, "Speed");
    count = readInteger(value, "Count");
    shot = database->getSound(readText(value, "Shot"));
    projectile = database->getProjectile(readText(value, "Projectile"));
}

} // namespace zev
