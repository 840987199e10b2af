#pragma once

#include "core/content/DataCharacter.h"

#include <jansson.h>

namespace zev {

class Character;
class PhysicsSegment;

// A character's controller: it writes velocity, facing, aim and jump
// requests before the motion, and hears of every segment the motion resolved.
// The base stands still; its constructor makes the character an enemy.
class AI {
public:
    explicit AI(Character* owner);
    virtual ~AI();

    AI(const AI&) = delete;
    AI& operator=(const AI&) = delete;

    virtual void prepareStep();
    virtual void decide();
    virtual void aim();
    virtual void reset();
    virtual void onRespawn();
    virtual void onContact(PhysicsSegment* segment);
    // Instead of thinking, while the character is alive and off the view: a
    // character there is not steered, but the player can still pause.
    virtual void thinkOffView();
    // It searches for a target and so chases the player: when the player
    // dies it goes back to its start, so a return is not met where the
    // death was.
    virtual bool hunts() const;

    // Once a frame while the character is alive and on screen.
    void think();
    // On the ground the body is pressed into its slope, so walking downhill
    // follows it; just off a slope the push is cancelled.
    void applyGroundPhysics();
    // The nearest character of the other team on screen, or null; with none
    // the weapon's wait starts over, so fire is held while nobody is in view.
    void findTarget();
    // The map's "Shooting" numbers on the character's weapon.
    void setUpWeapon(float cooldown, float offset);

    Character* owner;
    // Borrowed: the character chosen by the last search.
    Character* target;
};

// The controller of the kind; a kind without a class of its own stands
// still. Enemy controllers read their settings from the map object (null for
// the player).
AI* createAI(Character* owner, AIKindValue kind, const json_t* object);

} // namespace zev
