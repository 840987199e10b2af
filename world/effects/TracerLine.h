#pragma once

#include "world/effects/Tracer.h"

#include <SFML/Graphics/VertexArray.hpp>

namespace zev {

// A line through the shot's last ten positions, fading from the head to the
// tail; once the shot is gone it shrinks onto the point where it ended.
class TracerLine : public Tracer {
public:
    static constexpr int vertexCount = 10;

    explicit TracerLine(const sf::Vector2f* target);

    bool update() override;
    void draw() override;
    void start() override;
    void follow() override;

    // 0 is the tail, the last the head.
    sf::VertexArray vertices;
};

} // namespace zev
