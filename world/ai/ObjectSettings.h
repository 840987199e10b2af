#pragma once

#include "core/util/Geometry.h"

#include <jansson.h>

namespace zev {

// The enemy controllers' settings, read from class properties of the map
// object that placed the character ("Moving", "Shooting", "Jumping"). An
// object without the class logs it once per member asked for; a missing value
// reads as Tiled's default: down, 0 or false.

// A missing member is down; a name not in the table is none.
Direction readDirectionSetting(const json_t* object, const char* className, const char* member);
float readNumberSetting(const json_t* object, const char* className, const char* member);
// Only the JSON value true counts.
bool readFlagSetting(const json_t* object, const char* className, const char* member);

} // namespace zev
