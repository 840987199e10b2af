#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

// Where a sheet's frames have their origin.
enum SheetOrigin { ORIGIN_TOP_LEFT = 0, ORIGIN_CENTRE = 1, ORIGIN_BOTTOM_CENTRE = 2 };

// One image cut into equal frames side by side. The frame sprites are shared
// by everything that draws the sheet.
class Sheet {
public:
    Sheet(const char* path, int count, int mode);
    ~Sheet();

    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    sf::Sprite* getFrame(unsigned index) const;
    sf::Sprite* getRandomFrame() const;
    sf::Vector2f getOrigin(int mode) const;

    std::vector<sf::Sprite*> frames;
    sf::Texture* texture;
    sf::Vector2f frameSize;
    int frameCount;
};

} // namespace zev
