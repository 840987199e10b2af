#pragma once

#include "core/util/Geometry.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

class AnimatedSprite;
class Character;
class DataModel;

// A character's look: one sprite of the character's model, animated after
// the character's state. A body only reads the character.
class Body {
public:
    Body(Character* owner, DataModel* model);
    virtual ~Body();

    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    virtual void preUpdate();
    virtual void chooseAnimation();
    // Shown when the player has come back to life.
    virtual void spawnEffect();
    virtual void applyFacing();
    // The animation of a freshly spawned character.
    virtual void resetAnimation();

    // Every frame the character is on screen, also while it is dead.
    void update();
    void draw();
    void setColor(const sf::Color& colour);
    // Turns the sprite for a character on a wall or the ceiling, or moving
    // along the direction.
    void setDirection(Direction direction);
    // Plays the animation unless it plays already; a name the model lacks is ignored.
    void play(const char* name);

    Character* owner;
    AnimatedSprite* sprite;
    // The weapon's origin relative to the character's position.
    sf::Vector2f offset;

protected:
    // Mirrors the sprite toward the horizontal facing.
    void faceSideways();
    // In the air: "Fall" while moving with gravity, else "Jump" (also at the
    // top of a jump).
    const char* airAnimation() const;
};

// The body of the model's kind; a kind without a class of its own, or no
// model, gives the plain body.
Body* createBody(Character* owner, DataModel* model);

} // namespace zev
