#pragma once

#include "core/app/PopupBase.h"
#include "core/app/Timer.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

class DataSound;
class Picture;
class RectangleShape;

// The banner that announces an unlocked achievement: it rises into the
// bottom-right corner, stays, and slides out to the right. Achievements
// unlocked together are shown one after another, on real time, above
// whatever the state drew, except a cut-scene: over one the banners wait.
class AchievementPopup : public PopupBase {
public:
    static constexpr float showTime = 4.0f;
    // The first and the last half second of a banner are its slides.
    static constexpr float slideTime = 0.5f;
    static constexpr float slideUp = 75.0f;
    static constexpr float slideOut = 355.0f;

    AchievementPopup();
    ~AchievementPopup() override;

    void init() override;
    void push(int id) override;
    void update() override;
    void applyStyle() override;
    void updateTexts() override;

    std::vector<int> queue;
    RectangleShape* box;
    DataSound* sound;
    Picture* icon;
    Timer timer;
    sf::Text* text;
    sf::String title;
    sf::String name;
    sf::Vector2f position;
    sf::Vector2f iconOffset;

private:
    void showNext();
    void place(float left);
    void draw();
    bool hasFont() const;
    static bool cutsceneShown();
};

} // namespace zev
