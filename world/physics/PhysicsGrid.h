#pragma once

#include "world/physics/PhysicsSegment.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <vector>

namespace zev {

class PhysicsBody;

// The level geometry filed in cells the size of the camera view, so a query
// looks at the few cells under a box. Map object edges are not filed: the
// callers add them to every query.
class PhysicsGrid {
public:
    static constexpr float cellWidth = 384.f;
    static constexpr float cellHeight = 288.f;

    PhysicsGrid();
    ~PhysicsGrid();

    PhysicsGrid(const PhysicsGrid&) = delete;
    PhysicsGrid& operator=(const PhysicsGrid&) = delete;

    // Files every segment read so far; a second build replaces the table.
    void build(const sf::Vector2i& mapSize);
    // The segments of a kind in the mask in the cells under the rectangle,
    // each once, at its first place.
    void query(std::vector<PhysicsSegment*>& out, CollisionMask mask, const sf::FloatRect& rect);
    void collectCell(const std::vector<PhysicsSegment*>& cell, std::vector<PhysicsSegment*>& out,
                     CollisionMask mask) const;
    const std::vector<PhysicsSegment*>& cell(int column, int row) const;
    sf::FloatRect cellRect(int column, int row) const;

    // Test every segment of the list, drop those without contact, and order
    // the rest: larger |distance| first, equal ones in list order.
    static void collideBody(std::vector<PhysicsSegment*>& list, CollisionMask mask, const PhysicsBody& body);
    static void collideRay(std::vector<PhysicsSegment*>& list, CollisionMask mask, const Segment& ray);
    static void sortContacts(std::vector<PhysicsSegment*>& list);

    // Owned, in load order.
    std::vector<PhysicsSegment*> segments;
    // Column-major: the list of (column, row) is cells[column * rows + row].
    std::vector<std::vector<PhysicsSegment*>> cells;
    int columns;
    int rows;

private:
    void fileSegment(PhysicsSegment* segment);

    uint64_t queryStamp;
};

} // namespace zev
