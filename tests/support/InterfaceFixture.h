#pragma once

#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/media/SoundPlayer.h"
#include "core/text/Language.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace zev::test {

// Pixels of `area` near white: text in the themes' white.
inline int brightPixels(const sf::Image& image, const sf::IntRect& area)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            count += (c.r > 200 && c.g > 200 && c.b > 200 && c.a > 200) ? 1 : 0;
        }
    }
    return count;
}

// Every service over the shipped data with its theme and English loaded, and
// the layers fitted to an 800 by 600 target, so a window point is the same
// point on the interface layer. For menus, panels and the popup.
class InterfaceFixture : public LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        if (!hasDisplay()) {
            GTEST_SKIP() << "no X display: graphics test skipped";
        }
        copyGameData(shippedGameData);
        layOutData();
        services.start(upTo(SERVICE_FRAME_TIMER).loadDatabase().createLayers());
        language->loadTokens();
        style->load();
        target.create(800, 600);
        screen->fitToWindow(target);
    }

    // Changes the copied game data (or installs a store) before the services start.
    virtual void layOutData() {}

    // The sounds asked for since the last call, in order; the queue is emptied.
    static std::vector<const sf::SoundBuffer*> takeSounds()
    {
        std::vector<const sf::SoundBuffer*> sounds = soundPlayer->queue;
        soundPlayer->queue.clear();
        return sounds;
    }

    // What the interface layer holds now.
    static sf::Image interfacePixels()
    {
        screen->getLayer(Screen::interfaceLayer)->display();
        return screen->getLayer(Screen::interfaceLayer)->getTexture().copyToImage();
    }

    // Before the services: the joysticks and controls read it.
    ScriptedInput input;
    sf::RenderTexture target;
};

} // namespace zev::test
