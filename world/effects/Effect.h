#pragma once

namespace zev {

// A short-lived visual of the level. The map owns its effects: it updates
// and draws each on the game step and deletes one once it reports it is over.
class Effect {
public:
    Effect();
    virtual ~Effect();

    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // False once the effect is over.
    virtual bool update();
    virtual void draw();
};

} // namespace zev
