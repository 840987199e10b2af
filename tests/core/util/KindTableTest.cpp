/*
 * Checks createByKind over a KindRow table. The row whose kind matches builds its type through
 * createKind, passing on the constructor arguments. The otherKinds row at the end catches every
 * kind no earlier row names. With a null constructor in that last row, an unmatched kind builds
 * nothing.
 */
#include "core/util/KindTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace zev;

namespace {

struct Shape {
    explicit Shape(int size)
        : size(size)
    {
    }
    virtual ~Shape() = default;
    virtual std::string kind() const { return "shape"; }
    int size;
};

struct Square : Shape {
    using Shape::Shape;
    std::string kind() const override { return "square"; }
};

struct Circle : Shape {
    using Shape::Shape;
    std::string kind() const override { return "circle"; }
};

// The otherKinds row closes the table and serves 0, -1 and 99 alike.
const KindRow<Shape, int> shapes[] = {
    {1,          createKind<Square, Shape, int>},
    {2,          createKind<Circle, Shape, int>},
    {otherKinds, createKind<Shape, Shape, int> },
};

// Without a default constructor the lookup still ends on the otherKinds row, and findKindRow
// returns that row for an unknown kind.
const KindRow<Shape, int> noDefault[] = {
    {1,          createKind<Square, Shape, int>},
    {otherKinds, nullptr                       },
};

} // namespace

TEST(KindTable, BuildsTheKindOfItsRowAndTheDefaultForAnyOther)
{
    const struct {
        int kind;
        const char* built;
    } cases[] = {
        {1,  "square"},
        {2,  "circle"},
        {0,  "shape" },
        {-1, "shape" },
        {99, "shape" },
    };
    for (const auto& c : cases) {
        // The 7 reaches Shape's constructor through the inherited constructors of Square and
        // Circle.
        Shape* shape = createByKind(shapes, c.kind, 7);
        ASSERT_NE(shape, nullptr) << c.kind;
        EXPECT_EQ(shape->kind(), c.built) << c.kind;
        EXPECT_EQ(shape->size, 7) << "the arguments reach the constructor";
        delete shape;
    }
}

TEST(KindTable, ALastRowWithoutConstructorBuildsNothing)
{
    Shape* square = createByKind(noDefault, 1, 3);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->kind(), "square");
    delete square;
    EXPECT_EQ(createByKind(noDefault, 2, 3), nullptr);
    EXPECT_EQ(findKindRow(noDefault, 5).kind, otherKinds);
}
