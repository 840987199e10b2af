/*
 * Cuts one frame of a block's sheet into four quarter-size textured particles of a splash system,
 * each launched at its own angle from its corner of the frame. The system's gravity pulls the
 * pieces down and its spin turns them. Update shrinks them linearly to nothing over the lifetime
 * and takes the end from the system, while draw lets the system move and draw them.
 */
#include "world/effects/EffectBreak.h"

#include "core/app/Screen.h"
#include "world/effects/ParticleSystemSplash.h"

namespace zev {

namespace {

// A quarter turn in radians.
constexpr float quarterTurn = 1.5707963f;

// Up-left, up-right, down-right, down-left (y grows downwards), each piece
// from its own quarter of the frame.
struct Piece {
    float angle;
    float dx;
    float dy;
    int column;
    int row;
};

const Piece pieces[] = {
    {-1.5f * quarterTurn, -1.f, -1.f, 0, 0},
    {-0.5f * quarterTurn, 1.f,  -1.f, 1, 0},
    {0.5f * quarterTurn,  1.f,  1.f,  1, 1},
    {1.5f * quarterTurn,  -1.f, 1.f,  0, 1},
};

} // namespace

EffectBreak::EffectBreak(const sf::Sprite* sprite, const sf::Vector2f& position, float lifetime, float speed)
    : splash(new ParticleSystemSplash(pieceSize))
{
    splash->layer = Screen::frontLayer;
    splash->realTime = false;
    splash->origin = position;
    splash->direction = sf::Vector2f(0.f, -1.f);
    splash->lifetime = lifetime;
    splash->speed = speed;
    splash->gravity = true;
    splash->spin = true;
    if (sprite == nullptr || sprite->getTexture() == nullptr) {
        return;
    }
    splash->shape->setTexture(sprite->getTexture());
    const sf::IntRect frame = sprite->getTextureRect();
    const int halfWidth = frame.width / 2;
    const int halfHeight = frame.height / 2;
    for (const Piece& piece : pieces) {
        // Each emitAt appends a particle, which is then taken back as the last one so it can be
        // offset and textured.
        splash->emitAt(piece.angle);
        Particle* particle = splash->particles.back();
        // For example, the first piece starts at the position plus (-4, -4).
        particle->position += sf::Vector2f(piece.dx, piece.dy) * pieceOffset;
        // The trail is reset after the move so it begins at the new position.
        particle->resetTrail();
        // A 16x16 frame at (32, 0) gives halves of 8, so the down-right piece gets (40, 8, 8, 8);
        // an odd size drops the last pixel row or column.
        particle->textureRect = sf::IntRect(frame.left + piece.column * halfWidth, frame.top + piece.row * halfHeight,
                                            halfWidth, halfHeight);
    }
}

EffectBreak::~EffectBreak()
{
    delete splash;
}

// The pieces shrink by the time gone before this frame.
bool EffectBreak::update()
{
    // With a lifetime of 0.25 and 0.1 elapsed, the scale is 0.6.
    splash->scale = (splash->lifetime - splash->elapsed) / splash->lifetime;
    return splash->update();
}

void EffectBreak::draw()
{
    splash->updateAndDrawParticles();
}

} // namespace zev
