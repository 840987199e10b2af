#pragma once

#include "core/app/StateBase.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include <initializer_list>
#include <vector>

namespace zev {

enum CreditsLineKind { CREDITS_TITLE = 0, CREDITS_HEADING = 1, CREDITS_ENTRY = 2 };

// The credits, scrolling up from below the screen; the main menu follows
// when the last line has left the top, or at any key.
class StateCredits : public StateBase {
public:
    static constexpr float scrollSpeed = 50.0f;
    static constexpr float firstLineY = 600.0f;

    StateCredits();
    ~StateCredits() override;

    void frame() override;
    void handleEvent(sf::Event event) override;

    std::vector<sf::Text*> lines;
    float cursor;

private:
    void buildLines();
    void addHeading(const char* token);
    void addEntries(std::initializer_list<const char*> entries);
    void addTranslators();
    void addLine(const sf::String& string, int kind);
    void scroll(float dy);
    bool hasEnded() const;
    void draw();
};

} // namespace zev
