#pragma once

#include "core/util/TextSizes.h"

#include <SFML/System/String.hpp>
#include <jansson.h>

namespace zev {

// One row of an option list: {"Name": text or token, "Value": what is stored, "Token": bool}.
class Choice {
public:
    explicit Choice(json_t* row);
    ~Choice();

    sf::String caption;
    json_t* value;
    char name[rowNameSize];
    bool token;
};

} // namespace zev
