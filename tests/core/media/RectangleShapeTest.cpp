/*
 * Checks RectangleShape's outline points, colours and drawn pixels. Points are read back through
 * getPoint and compared within a small tolerance. The last test draws into an off-screen texture
 * and inspects single pixels, so it needs a display.
 */
#include "core/media/RectangleShape.h"

#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace zev {
namespace {

// Compares one outline point within 0.001 on each axis and tags any failure with the point's
// index, so a loop over many points still shows which one failed.
void expectPoint(const RectangleShape& shape, std::size_t index, float x, float y)
{
    const sf::Vector2f point = shape.getPoint(index);
    EXPECT_NEAR(point.x, x, 1e-3) << "point " << index;
    EXPECT_NEAR(point.y, y, 1e-3) << "point " << index;
}

TEST(RectangleShape, SquareCornersRunCounterClockwiseFromTopRight)
{
    RectangleShape shape(sf::Vector2f(40, 30));
    ASSERT_EQ(shape.getPointCount(), 4u);
    expectPoint(shape, 0, 40, 0);
    expectPoint(shape, 1, 0, 0);
    expectPoint(shape, 2, 0, 30);
    expectPoint(shape, 3, 40, 30);
    // The base keeps no size of its own.
    EXPECT_EQ(shape.getSize(), sf::Vector2f(0, 0));
}

TEST(RectangleShape, RoundedCornersAreQuarterCircles)
{
    RectangleShape shape(sf::Vector2f(40, 30));
    BoxStyle style;
    style.fill = sf::Color(10, 20, 30);
    style.border = sf::Color(200, 100, 0);
    style.rounded = true;
    shape.setStyle(style);
    // setStyle maps the style's fill to the fill colour and its border to the outline colour.
    EXPECT_EQ(shape.getFillColor(), style.fill);
    EXPECT_EQ(shape.getOutlineColor(), style.border);
    // Rounding turns each corner into five points, so four corners give 20. The points below put
    // the radius at 5: the top-right arc runs from (40,5) at index 0, through its 45° point
    // (35+3.536, 5-3.536) at index 2, to (35,0) at index 4.
    ASSERT_EQ(shape.getPointCount(), 20u);
    // Each corner's arc starts where the previous one's straight edge ends.
    const struct {
        std::size_t index;
        float x, y;
    } points[] = {
        {0,  40,                  5                 },
        {2,  35 + 5 * 0.7071068f, 5 - 5 * 0.7071068f},
        {4,  35,                  0                 },
        {5,  5,                   0                 },
        {9,  0,                   5                 },
        {10, 0,                   25                },
        {14, 5,                   30                },
        {15, 35,                  30                },
        {19, 40,                  25                },
    };
    for (const auto& p : points) {
        expectPoint(shape, p.index, p.x, p.y);
    }

    // Turning rounding off drops back to the four plain corners, and setCorners leaves the count
    // at four while the shape is not rounded.
    shape.setRounded(false);
    EXPECT_EQ(shape.getPointCount(), 4u);
    shape.setCorners(0, 3.0f);
    EXPECT_EQ(shape.getPointCount(), 4u);
}

TEST(RectangleShape, SetSizeRebuildsTheOutlineAndGetRectIgnoresTheOrigin)
{
    RectangleShape shape(sf::Vector2f(10, 10));
    shape.setPosition(100, 50);
    shape.setOrigin(5, 5);
    // setSize after position and origin still rebuilds the points in local space: index 0 moves to
    // (60,0) and index 2 to (0,20).
    shape.setSize(sf::Vector2f(60, 20));
    expectPoint(shape, 0, 60, 0);
    expectPoint(shape, 2, 0, 20);
    EXPECT_EQ(shape.getLocalBounds(), sf::FloatRect(0, 0, 60, 20));
    // getRect reports position plus size, not the (95,45) top-left that origin (5,5) gives the
    // drawn box.
    EXPECT_EQ(shape.getRect(), sf::FloatRect(100, 50, 60, 20));
}

TEST(RectangleShape, RoundedBoxLeavesItsCornerPixelsClear)
{
    ORBISCA_REQUIRE_DISPLAY();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(60, 40));
    const sf::Color fill(0, 0, 255, 255);
    for (bool rounded : {false, true}) {
        target.clear(sf::Color::Transparent);
        RectangleShape box(sf::Vector2f(40, 20));
        // The border is the fill colour, so wherever an outline lands it reads as fill, and only
        // the rounded corners tell the two passes apart.
        box.setStyle(BoxStyle{fill, fill, rounded});
        box.setPosition(10, 10);
        target.draw(box);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        // The box covers pixels 10 to 49 across and 10 to 29 down. These are its four outermost
        // corner pixels, which rounding must leave clear.
        const sf::Vector2u corners[] = {
            {10, 10},
            {49, 10},
            {10, 29},
            {49, 29}
        };
        for (const sf::Vector2u& corner : corners) {
            EXPECT_EQ(image.getPixel(corner.x, corner.y), rounded ? sf::Color::Transparent : fill)
                << corner.x << "," << corner.y << " rounded " << rounded;
        }
        // Edges and the inside are filled either way, just in from the corners.
        const sf::Vector2u inside[] = {
            {30, 10},
            {10, 20},
            {49, 20},
            {30, 29},
            {12, 12},
            {47, 27},
            {30, 20}
        };
        for (const sf::Vector2u& point : inside) {
            EXPECT_EQ(image.getPixel(point.x, point.y), fill) << point.x << "," << point.y << " rounded " << rounded;
        }
        // These are just outside the left and right edges, so nothing may be drawn beyond the 40
        // by 20 box in either pass.
        EXPECT_EQ(image.getPixel(9, 20), sf::Color::Transparent);
        EXPECT_EQ(image.getPixel(50, 20), sf::Color::Transparent);
    }
}

} // namespace
} // namespace zev
