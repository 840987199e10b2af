/*
 * Reads a weapon entry's cone, speed and shot count, and resolves its Shot sound and Projectile by
 * name through the database, which must already exist.
 */
#include "core/DataWeapon.h"

#include "core/ContentReaders.h"
#include "core/Database.h"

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
