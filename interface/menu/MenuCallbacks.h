#pragma once

#include <jansson.h>

namespace zev {

// What a row calls: the menu's owner and the row's payload (action rows pass
// theirs; checkbox, list and slider rows pass null).
using MenuCallback = void (*)(void* owner, json_t* payload);
// Called with the name token of the row just highlighted.
using MenuSelectCallback = void (*)(void* owner, const char* name);

} // namespace zev
