#pragma once

#include "core/content/DataContent.h"

#include <SFML/Graphics/Font.hpp>
#include <jansson.h>

namespace zev {

// A font; the entry is the font file's path.
class DataFont : public DataContent {
public:
    explicit DataFont(const json_t* entry);
    ~DataFont() override;

    sf::Font* font;
};

} // namespace zev
