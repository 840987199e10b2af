#pragma once

#include "core/app/StateBase.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include <vector>

namespace zev {

class TextPair;

// The end of a campaign: its statistics, shown one line every two seconds,
// then a prompt; a key after that opens the credits. The campaign's time is
// submitted and the save game emptied as the page opens.
class StateFinish : public StateBase {
public:
    // Each statistics line appears this long after the one before.
    static constexpr float lineDelay = 2.0f;

    StateFinish();
    ~StateFinish() override;

    void frame() override;
    void handleEvent(sf::Event event) override;

    std::vector<TextPair*> lines;
    sf::String prompt;
    sf::String title;
    sf::Text* text;
    float elapsed;

private:
    void addLine(const char* token, const sf::String& value);
    void submitTimes();
    // The prompt shows, and a key counts, from then on.
    float promptTime() const;
    void draw();
    bool hasFont() const;
};

} // namespace zev
