#include "world/physics/PhysicsGrid.h"

#include "core/util/Geometry.h"
#include "world/physics/Intersection.h"
#include "world/physics/PhysicsBody.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zev {

namespace {

// A cell number of a coordinate, kept within int for any coordinate at all.
int cellNumber(double value)
{
    if (!(value > -1.0)) {
        return -1;
    }
    if (value > static_cast<double>(INT_MAX / 2)) {
        return INT_MAX / 2;
    }
    return static_cast<int>(value);
}

// The cells [first, end) that a query covers on one axis. A range of zero
// extent takes every cell whose closed range holds the coordinate, so a ray
// lying on a cell boundary still sees the geometry on both sides.
void queryRange(float start, float extent, float side, int count, int& first, int& end)
{
    if (extent == 0.f) {
        first = cellNumber(std::ceil(static_cast<double>(start) / side) - 1.0);
        end = cellNumber(std::floor(static_cast<double>(start) / side) + 1.0);
    } else {
        first = cellNumber(std::floor(static_cast<double>(start) / side));
        end = cellNumber(std::ceil((static_cast<double>(start) + extent) / side));
    }
    first = std::max(first, 0);
    end = std::min(end, count);
}

// The cells whose closed range may meet [low, high], one wider on each side:
// the exact test decides, this only keeps it to the cells near the segment.
void fileRange(float low, float high, float side, int count, int& first, int& last)
{
    first = std::max(cellNumber(std::floor(static_cast<double>(low) / side) - 1.0), 0);
    last = std::min(cellNumber(std::floor(static_cast<double>(high) / side) + 1.0), count - 1);
}

bool isNoContact(const PhysicsSegment* segment)
{
    return isZero(segment->penetration) || isZero(segment->distance);
}

} // namespace

PhysicsGrid::PhysicsGrid()
    : columns(0)
    , rows(0)
    , queryStamp(0)
{
}

PhysicsGrid::~PhysicsGrid()
{
    while (!segments.empty()) {
        delete segments.back();
        segments.pop_back();
    }
}

void PhysicsGrid::build(const sf::Vector2i& mapSize)
{
    columns = std::max(0, static_cast<int>(std::ceil(static_cast<float>(mapSize.x) / cellWidth)));
    rows = std::max(0, static_cast<int>(std::ceil(static_cast<float>(mapSize.y) / cellHeight)));
    cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), std::vector<PhysicsSegment*>());
    // Segments in load order, so every cell lists its segments in load order.
    for (PhysicsSegment* segment : segments) {
        fileSegment(segment);
    }
}

void PhysicsGrid::fileSegment(PhysicsSegment* segment)
{
    const Segment& g = segment->geometry;
    int firstColumn, lastColumn, firstRow, lastRow;
    fileRange(g.min.x, g.min.x + g.extent.x, cellWidth, columns, firstColumn, lastColumn);
    fileRange(g.min.y, g.min.y + g.extent.y, cellHeight, rows, firstRow, lastRow);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            if (intersectRect(g, cellRect(column, row))) {
                cells[static_cast<size_t>(column) * rows + row].push_back(segment);
            }
        }
    }
}

void PhysicsGrid::query(std::vector<PhysicsSegment*>& out, CollisionMask mask, const sf::FloatRect& rect)
{
    out.clear();
    ++queryStamp;
    int firstColumn, endColumn, firstRow, endRow;
    queryRange(rect.left, rect.width, cellWidth, columns, firstColumn, endColumn);
    queryRange(rect.top, rect.height, cellHeight, rows, firstRow, endRow);
    for (int column = firstColumn; column < endColumn; ++column) {
        for (int row = firstRow; row < endRow; ++row) {
            collectCell(cell(column, row), out, mask);
        }
    }
}

void PhysicsGrid::collectCell(const std::vector<PhysicsSegment*>& cell, std::vector<PhysicsSegment*>& out,
                              CollisionMask mask) const
{
    for (PhysicsSegment* segment : cell) {
        if (segment->stamp != queryStamp && maskHasKind(mask, segment->kind)) {
            segment->stamp = queryStamp;
            out.push_back(segment);
        }
    }
}

const std::vector<PhysicsSegment*>& PhysicsGrid::cell(int column, int row) const
{
    return cells[static_cast<size_t>(column) * rows + row];
}

sf::FloatRect PhysicsGrid::cellRect(int column, int row) const
{
    return sf::FloatRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
}

void PhysicsGrid::collideBody(std::vector<PhysicsSegment*>& list, CollisionMask mask, const PhysicsBody& body)
{
    for (PhysicsSegment* segment : list) {
        segment->testBody(body, mask);
    }
    sortContacts(list);
}

void PhysicsGrid::collideRay(std::vector<PhysicsSegment*>& list, CollisionMask mask, const Segment& ray)
{
    for (PhysicsSegment* segment : list) {
        segment->testRay(ray, mask);
    }
    sortContacts(list);
}

void PhysicsGrid::sortContacts(std::vector<PhysicsSegment*>& list)
{
    list.erase(std::remove_if(list.begin(), list.end(), isNoContact), list.end());
    std::stable_sort(list.begin(), list.end(), [](const PhysicsSegment* a, const PhysicsSegment* b) {
        return std::fabs(a->distance) > std::fabs(b->distance);
    });
}

} // namespace zev
