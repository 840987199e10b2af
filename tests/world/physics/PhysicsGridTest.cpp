/*
 * Checks how PhysicsGrid files segments into the cells of a uniform grid built from the map size.
 * query() returns the whole contents of every cell its rectangle reaches, filtered by collision
 * mask, with each segment once and in cell order. Segments go into grid.segments before build()
 * files them. A 1152x864 map gives 3 by 3 cells of 384x288, with boundaries at x 384 and y 288.
 * sortContacts orders segments whose penetration and distance have been set, and drops some of
 * them.
 */
#include "world/physics/PhysicsGrid.h"

#include "core/util/Utility.h"
#include "world/physics/Intersection.h"

#include <gtest/gtest.h>

#include <vector>

namespace zev {
namespace {

PhysicsSegment* add(PhysicsGrid& grid, PhysicsKindValue kind, sf::Vector2f a, sf::Vector2f b)
{
    // The segment is appended to the grid's own list. The returned pointer lets tests compare
    // query results by identity.
    grid.segments.push_back(new PhysicsSegment(kind, a, b, sf::Vector2f(0.f, 0.f)));
    return grid.segments.back();
}

std::vector<PhysicsSegment*> query(PhysicsGrid& grid, const sf::FloatRect& rect, CollisionMask mask = playerMask)
{
    std::vector<PhysicsSegment*> found;
    grid.query(found, mask, rect);
    return found;
}

TEST(PhysicsGridTest, CellsListWhatThePlainRuleFiles)
{
    PhysicsGrid grid;
    // The fixed seed makes the 300 random segments the same on every run. Some reach past the
    // map's edges.
    seedRandom(11);
    // Random segments, and segments lying exactly on cell boundaries.
    for (int n = 0; n < 300; ++n) {
        const sf::Vector2f a(randomFloat(-50.f, 1200.f), randomFloat(-50.f, 900.f));
        add(grid, PHYS_SOLID, a, a + sf::Vector2f(randomFloat(-400.f, 400.f), randomFloat(-300.f, 300.f)));
    }
    // These sit exactly on a row boundary, on a column boundary, and as a zero-length point at a
    // cell corner.
    add(grid, PHYS_SOLID, {0.f, 288.f}, {1152.f, 288.f});
    add(grid, PHYS_SOLID, {384.f, 0.f}, {384.f, 864.f});
    add(grid, PHYS_SOLID, {768.f, 576.f}, {768.f, 576.f});
    grid.build(sf::Vector2i(1152, 864));
    // 1152 / 384 and 864 / 288 both give 3.
    ASSERT_EQ(3, grid.columns);
    ASSERT_EQ(3, grid.rows);

    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            std::vector<PhysicsSegment*> plain;
            for (PhysicsSegment* segment : grid.segments) {
                // The expected list keeps the order of grid.segments. Each cell must match it in
                // content and in order.
                if (intersectRect(segment->geometry, grid.cellRect(column, row))) {
                    plain.push_back(segment);
                }
            }
            EXPECT_EQ(plain, grid.cell(column, row)) << "cell " << column << ", " << row;
        }
    }
}

TEST(PhysicsGridTest, QueriesListEachSegmentOnceInCellOrder)
{
    PhysicsGrid grid;
    PhysicsSegment* floor = add(grid, PHYS_SOLID, {0.f, 288.f}, {768.f, 288.f});
    PhysicsSegment* ledge = add(grid, PHYS_PLATFORM, {400.f, 200.f}, {500.f, 200.f});
    PhysicsSegment* pit = add(grid, PHYS_DEATH, {10.f, 500.f}, {50.f, 500.f});
    grid.build(sf::Vector2i(768, 576));

    // A floor on a row boundary is filed in both rows, and found from either.
    EXPECT_EQ(std::vector<PhysicsSegment*>({floor}), query(grid, {10.f, 270.f, 16.f, 16.f}));
    EXPECT_EQ(std::vector<PhysicsSegment*>({floor, pit}), query(grid, {10.f, 290.f, 16.f, 16.f}));
    // The floor is in all four cells, the pit in column 0, row 1, and the ledge in column 1, row
    // 0. The pit coming before the ledge shows that columns are walked in the outer loop.
    EXPECT_EQ(std::vector<PhysicsSegment*>({floor, pit, ledge}), query(grid, {0.f, 0.f, 768.f, 576.f}));
    EXPECT_EQ(std::vector<PhysicsSegment*>({floor, ledge}), query(grid, {0.f, 0.f, 768.f, 576.f}, enemyMask))
        << "only the kinds of the mask";
    // shotMask passes neither the platform nor the death segment.
    EXPECT_EQ(std::vector<PhysicsSegment*>({floor}), query(grid, {0.f, 0.f, 768.f, 576.f}, shotMask));
    EXPECT_TRUE(query(grid, {-500.f, -500.f, 100.f, 100.f}).empty()) << "off the map";

    PhysicsGrid empty;
    // A 0x0 map builds a grid whose queries return nothing.
    empty.build(sf::Vector2i(0, 0));
    EXPECT_TRUE(query(empty, {0.f, 0.f, 100.f, 100.f}).empty());
}

// A ray of zero width on a column boundary, or of zero height on a row
// boundary, still sees the geometry of the cells on both sides.
TEST(PhysicsGridTest, RaysOnCellBoundariesQueryBothSides)
{
    PhysicsGrid grid;
    PhysicsSegment* left = add(grid, PHYS_SOLID, {300.f, 100.f}, {380.f, 100.f});
    PhysicsSegment* right = add(grid, PHYS_SOLID, {390.f, 150.f}, {700.f, 150.f});
    PhysicsSegment* below = add(grid, PHYS_SOLID, {20.f, 300.f}, {20.f, 400.f});
    grid.build(sf::Vector2i(768, 576));

    // A zero-width rectangle at x 384 reaches both column 0, with the segment ending at 380, and
    // column 1, with the one starting at 390.
    EXPECT_EQ(std::vector<PhysicsSegment*>({left, right}), query(grid, {384.f, 10.f, 0.f, 190.f}));
    // A zero-height rectangle at y 288 reaches row 0, holding the segment at y 100, and row 1,
    // holding the one at y 300 to 400.
    EXPECT_EQ(std::vector<PhysicsSegment*>({left, below}), query(grid, {10.f, 288.f, 300.f, 0.f}));
    EXPECT_EQ(std::vector<PhysicsSegment*>({left}), query(grid, {100.f, 10.f, 0.f, 190.f}))
        << "inside a column nothing changes";
}

TEST(PhysicsGridTest, ContactsAreSortedByOverlapAndNonContactsDropped)
{
    PhysicsGrid grid;
    PhysicsSegment* a = add(grid, PHYS_SOLID, {0.f, 0.f}, {1.f, 0.f});
    PhysicsSegment* b = add(grid, PHYS_SOLID, {0.f, 0.f}, {1.f, 0.f});
    PhysicsSegment* c = add(grid, PHYS_SOLID, {0.f, 0.f}, {1.f, 0.f});
    PhysicsSegment* d = add(grid, PHYS_SOLID, {0.f, 0.f}, {1.f, 0.f});
    PhysicsSegment* e = add(grid, PHYS_SOLID, {0.f, 0.f}, {1.f, 0.f});
    a->penetration = 1.f;
    a->distance = 4.f;
    b->penetration = 1.f;
    b->distance = -9.f;
    c->penetration = 0.f;
    c->distance = 50.f;
    d->penetration = 2.f;
    d->distance = 4.f;
    e->penetration = 1.f;
    e->distance = 0.0005f;
    std::vector<PhysicsSegment*> list = {a, b, c, d, e};
    PhysicsGrid::sortContacts(list);
    // c is dropped with zero penetration, and e with a distance of 0.0005. The rest come out in
    // rising distance, -9 then 4. At equal distance, a stays ahead of d.
    EXPECT_EQ(std::vector<PhysicsSegment*>({b, a, d}), list);
}

} // namespace
} // namespace zev
