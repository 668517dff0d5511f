// Placement of display objects: composed transforms, bounds under rotation and scale, conversion of points
// between spaces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Fakes.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"

namespace talvane {
namespace {

// Checks the geometry of display objects against rectangles and points worked out by hand. A table
// of single placements covers pivot, scale and rotation one by one, then a nested tree combines
// them and converts points and bounds between its spaces. The remaining tests cover containers,
// whose size comes from their children, and the setters that turn a width into a scale or wrap an
// angle. Positive rotation turns clockwise because y grows downwards.
constexpr float PI = std::numbers::pi_v<float>;

// Compares with a tolerance because sine and cosine of a float PI are not exactly 0 or 1, which
// leaves small residues in rotated bounds.
void expectRect(const Rectangle& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct BoundsCase {
    const char* what;
    float x, y, pivotX, pivotY, scaleX, scaleY, rotation;
    Rectangle expected;  // of a 60 x 90 quad, in its parent
};

TEST(DisplayTransform, BoundsInParentFollowPivotScaleAndRotation) {
    // The pivot is the point of the quad that lands on (x, y). For the third row the left edge is
    // 100 - 30 * 2 = 40 and the top is 100 - 45 * 0.5 = 77.5. A quarter turn sends (x, y) to (-y,
    // x), so the height 0..90 becomes x -90..0.
    const BoundsCase cases[] = {
        {"placed", 10, 20, 0, 0, 1, 1, 0, {10, 20, 60, 90}},
        {"pivot at centre", 100, 100, 30, 45, 1, 1, 0, {70, 55, 60, 90}},
        {"scaled about its pivot", 100, 100, 30, 45, 2, 0.5f, 0, {40, 77.5f, 120, 45}},
        {"quarter turn clockwise", 0, 0, 0, 0, 1, 1, PI / 2, {-90, 0, 90, 60}},
        {"half turn about centre", 100, 100, 30, 45, 1, 1, PI, {70, 55, 60, 90}},
        {"mirrored", 0, 0, 0, 0, -1, 1, 0, {-60, 0, 60, 90}},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.what);
        auto parent = std::make_shared<Sprite>();
        auto q = std::make_shared<Quad>(60, 90);
        parent->addChild(q);
        q->setX(c.x);
        q->setY(c.y);
        q->setPivotX(c.pivotX);
        q->setPivotY(c.pivotY);
        q->setScaleX(c.scaleX);
        q->setScaleY(c.scaleY);
        q->setRotation(c.rotation);
        expectRect(q->bounds(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Width and height are those of the box in the parent, not of the unrotated quad: the
        // quarter turn reports 90 x 60.
        EXPECT_NEAR(q->width(), c.expected.width, 1e-3f);
        EXPECT_NEAR(q->height(), c.expected.height, 1e-3f);
    }
}

TEST(DisplayTransform, NestedSpacesConvertBothWays) {
    // stage-like root > table (moved, scaled 0.6) > seat (rotated 90 degrees) > card
    auto root = std::make_shared<Sprite>();
    auto table = std::make_shared<Sprite>();
    auto seat = std::make_shared<Sprite>();
    auto card = std::make_shared<Quad>(60, 90);
    root->addChild(table);
    table->addChild(seat);
    seat->addChild(card);
    table->setX(160);
    table->setY(200);
    table->setScale(0.6f);
    seat->setRotation(PI / 2);
    card->setX(10);

    const Point g = card->localToGlobal({0, 0});
    // (10, 0) in the seat turns to (0, 10), scaled 0.6 and moved.
    EXPECT_NEAR(g.x, 160.0f, 1e-3f);
    EXPECT_NEAR(g.y, 206.0f, 1e-3f);
    // Going back must undo the steps in reverse order, so the card's own origin is expected again.
    const Point back = card->globalToLocal(g);
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);

    // Bounds of the card in the table's space and in another branch's space agree with the global ones.
    expectRect(card->getBounds(table.get()), -90, 10, 90, 60);
    auto other = std::make_shared<Sprite>();
    root->addChild(other);
    other->setX(-40);
    const Rectangle inOther = card->getBounds(other.get());
    // Here this is {106, 206, 54, 36}: the table-space box {-90, 10, 90, 60} scaled by 0.6 and
    // moved by (160, 200). Seen from a sibling at x = -40, its left edge is 146.
    const Rectangle global = card->getBounds(nullptr);
    expectRect(inOther, global.x + 40, global.y, global.width, global.height);
    expectRect(card->getBounds(card.get()), 0, 0, 60, 90);
}

TEST(DisplayTransform, ContainerBoundsUniteChildrenHiddenOnesIncluded) {
    // A hidden rectangle can fix a container's size (the table grid does this).
    auto grid = std::make_shared<Sprite>();
    auto size = std::make_shared<Quad>(520, 240);
    size->setVisible(false);
    grid->addChild(size);
    auto card = std::make_shared<Quad>(40, 60);
    card->setX(500);
    card->setY(-30);
    grid->addChild(card);
    // The union spans x 0..540 and y -30..240, hence the height of 270. Without the hidden quad it
    // would be just the card's 40 x 60.
    expectRect(grid->getBounds(grid.get()), 0, -30, 540, 270);

    auto empty = std::make_shared<Sprite>();
    empty->setX(5);
    // No children means a box of no size at the container's own position.
    expectRect(empty->bounds(), 5, 0, 0, 0);
}

TEST(DisplayTransform, SettingWidthScalesAndRotationIsNormalised) {
    auto img = std::make_shared<Image>(test::fakeTexture(640, 960, 2.0f));
    EXPECT_FLOAT_EQ(img->width(), 320.0f);  // 640 pixels at factor 2
    // The scale is the wanted width over the unscaled one: 160 / 320 = 0.5.
    img->setWidth(160);
    EXPECT_FLOAT_EQ(img->scaleX(), 0.5f);
    // At scale 0 the current width is 0 and gives no ratio to work with, so the setter must start
    // from the unscaled width: 80 / 320 = 0.25.
    img->setScaleX(0);
    img->setWidth(80);
    EXPECT_FLOAT_EQ(img->scaleX(), 0.25f);

    img->setRotation(3 * PI);
    // PI and -PI are the same direction, and float rounding decides which one 3 * PI wraps to, so
    // only the size is compared.
    EXPECT_NEAR(std::fabs(img->rotation()), PI, 1e-4f);
    img->setRotation(-PI / 2 - 2 * PI);
    EXPECT_NEAR(img->rotation(), -PI / 2, 1e-4f);
}

}  // namespace
}  // namespace talvane
