#include "interface/panels/AchievementPopup.h"

#include "core/app/Application.h"
#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/content/DataSound.h"
#include "core/content/DataSprite.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/media/Picture.h"
#include "core/media/RectangleShape.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/Records.h"
#include "core/text/Language.h"
#include "core/text/TextDrawing.h"
#include "core/util/JsonTree.h"
#include "interface/states/StateGame.h"

namespace zev {

namespace {

const sf::Vector2f boxSize(350.0f, 70.0f);
const float boxOutline = 2.0f;
// At rest the box stands 5 pixels from the right and bottom edges of the layer.
const sf::Vector2f restPosition(445.0f, 525.0f);
const sf::Vector2f titleOffset(80.0f, 10.0f);
const sf::Vector2f nameOffset(80.0f, 35.0f);

} // namespace

AchievementPopup::AchievementPopup()
    : box(new RectangleShape(boxSize))
    , sound(nullptr)
    , icon(nullptr)
    , text(new sf::Text())
    , position(0.0f, 0.0f)
    , iconOffset(35.0f, 35.0f)
{
    box->setOutlineThickness(boxOutline);
    timer.set(showTime);
    timer.stop();
}

AchievementPopup::~AchievementPopup()
{
    delete box;
    delete text;
}

void AchievementPopup::init()
{
    const json_t* soundName = json_object_get_branch(dataStore->data, "Meta.SFX.Achievement");
    sound = database->getSound(json_string_value(soundName));
    applyStyle();
    updateTexts();
}

void AchievementPopup::push(int id)
{
    queue.push_back(id);
}

void AchievementPopup::update()
{
    if (cutsceneShown()) {
        return;
    }
    // A stopped timer takes the next banner; that frame shows none.
    if (!timer.isRunning()) {
        showNext();
        return;
    }
    timer.update(true);
    place(timer.left);
    draw();
}

// `left` counts down from showTime: the banner rises during the first half
// second and slides out to the right during the last.
void AchievementPopup::place(float left)
{
    position = restPosition;
    if (left < slideTime) {
        position.x += 2.0f * slideOut * (slideTime - left);
    }
    if (left > showTime - slideTime) {
        position.y += 2.0f * slideUp * (left - (showTime - slideTime));
    }
}

void AchievementPopup::showNext()
{
    if (queue.empty()) {
        return;
    }
    const char* achievement = enumToName(queue.front(), AchievementId);
    const json_t* spriteName = json_object_get_branchf(dataStore->data, "Meta.GFX.Achievement.%s", achievement);
    const DataSprite* sprite = database->getSprite(json_string_value(spriteName));
    icon = sprite != nullptr ? sprite->picture : nullptr;
    name = language->getTokenf("UI.Achievement.%s.Name", achievement);
    soundPlayer->play(sound != nullptr ? sound->buffer : nullptr);
    queue.erase(queue.begin());
    timer.restart();
}

void AchievementPopup::applyStyle()
{
    box->setStyle(style->menu.box != nullptr ? *style->menu.box : BoxStyle());
    const FontStyle* textStyle = style->menu.text;
    if (textStyle != nullptr && textStyle->font != nullptr) {
        text->setCharacterSize(textStyle->size);
        text->setFont(*textStyle->font);
        text->setFillColor(textStyle->colour);
    }
}

void AchievementPopup::updateTexts()
{
    // A banner on screen keeps its name until the next one.
    title = language->getToken("UI.Stats.Unlock");
}

void AchievementPopup::draw()
{
    box->setPosition(position);
    screen->draw(*box, Screen::interfaceLayer, SHADING_PLAIN);
    if (icon != nullptr) {
        icon->sprite->setPosition(position + iconOffset);
        screen->draw(*icon->sprite, Screen::interfaceLayer, SHADING_PLAIN);
    }
    if (!hasFont()) {
        return;
    }
    const sf::Vector2f titleAt = position + titleOffset;
    const sf::Vector2f nameAt = position + nameOffset;
    drawTextOnLayer(*text, title, ALIGN_LEFT, Screen::interfaceLayer, titleAt.x, titleAt.y, 0.0f);
    drawTextOnLayer(*text, name, ALIGN_LEFT, Screen::interfaceLayer, nameAt.x, nameAt.y, 0.0f);
}

// A banner would cover the cut-scene's text: the queue, and a banner on its
// way, wait until the scene is over.
bool AchievementPopup::cutsceneShown()
{
    const StateGame* game = application != nullptr ? dynamic_cast<const StateGame*>(application->getState()) : nullptr;
    return game != nullptr && game->cutsceneShown();
}

// Without a theme there is no font: the banner shows its box and icon only.
bool AchievementPopup::hasFont() const
{
    return text->getFont() != nullptr;
}

} // namespace zev
