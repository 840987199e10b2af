/*
 * Builds a projectile record from its physics, appearance, impact, tracer and explosion settings.
 * Sheet and sounds are looked up while constructing, but the explosion is stored only as a name
 * and turned into a record pointer by postLoad, after every projectile exists.
 */
#include "core/content/DataProjectile.h"

#include "core/content/ContentReaders.h"
#include "core/content/Database.h"
#include "core/util/StringHelpers.h"

namespace zev {

// Each of the three tables pairs names with values and ends in a null name.
const EnumEntry TracerKind[] = {
    {TRACER_NONE,  "none" },
    {TRACER_LINE,  "line" },
    {TRACER_SMOKE, "smoke"},
    {TRACER_NONE,  nullptr},
};

const EnumEntry ImpactKind[] = {
    {IMPACT_NONE,  "none" },
    {IMPACT_SPARK, "spark"},
    {IMPACT_NONE,  nullptr},
};

const EnumEntry RotationKind[] = {
    {ROTATION_NONE,      "none"     },
    {ROTATION_DIRECTION, "direction"},
    {ROTATION_ROTATION,  "rotation" },
    {ROTATION_NONE,      nullptr    },
};

DataProjectile::DataProjectile(const json_t* value)
{
    radius = readNumber(value, "Physics.Radius");
    scale = readNumber(value, "Appearance.Scale");
    gravity = readNumber(value, "Physics.Gravity");
    // Bounces and Explosion.Count must be JSON integers; 2.0 reads as 0.
    bounces = readInteger(value, "Physics.Bounces");
    delay = readNumber(value, "Physics.Delay");
    lifetime = readNumber(value, "Physics.Lifetime");
    explosionEnable = readFlag(value, "Explosion.Enable");
    explosionCount = readInteger(value, "Explosion.Count");
    explosionForce = readNumber(value, "Explosion.Force");
    sheet = database->getSheet(readText(value, "Appearance.Sheet"));
    activationSound = database->getSound(readText(value, "Appearance.Activation"));
    impactSound = database->getSound(readText(value, "Impact.Sound"));
    impactKind = static_cast<ImpactKindValue>(enumFromName(readText(value, "Impact.Type"), ImpactKind));
    tracerKind = static_cast<TracerKindValue>(enumFromName(readText(value, "Tracer.Type"), TracerKind));
    // The rotation kind is read from Appearance.Orientation, not a Rotation key.
    rotationKind =
        static_cast<RotationKindValue>(enumFromName(readText(value, "Appearance.Orientation"), RotationKind));
    color = readColour(value, "Appearance.Color");
    impactColor = readColour(value, "Impact.Color");
    tracerColor = readColour(value, "Tracer.Color");
    // Kept as text because the projectile it names may not be built yet.
    copyText(explosionName, sizeof(explosionName), readText(value, "Explosion.Projectile"));
}

void DataProjectile::postLoad()
{
    explosion = database->getProjectile(explosionName);
}

} // namespace zev
