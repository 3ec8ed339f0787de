#include "platform/display/Display.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
void expectBounds(const Bounds& b, double x0, double y0, double x1, double y1, const std::string& what) {
  EXPECT_NEAR(b.xMin, x0, 1e-6) << what;
  EXPECT_NEAR(b.yMin, y0, 1e-6) << what;
  EXPECT_NEAR(b.xMax, x1, 1e-6) << what;
  EXPECT_NEAR(b.yMax, y1, 1e-6) << what;
}
}  // namespace

TEST(DisplayTree, ChildrenInheritPlaceScaleAndTurnAboutTheirReferencePoint) {
  struct Case {
    const char* what;
    double gx, gy, gScale, gRotation;
    ReferencePoint childRef;
    double cx, cy, cScale;
    Bounds expected;
  };
  // The child is always a 100 x 50 rectangle.
  const Case cases[] = {
      {"centre by default", 100, 100, 1, 0, ReferencePoint::Center, 10, 20, 1, Bounds::of(60, 95, 160, 145)},
      {"group scale moves and grows", 100, 100, 2, 0, ReferencePoint::Center, 10, 20, 1,
       Bounds::of(20, 90, 220, 190)},
      {"group turned a quarter clockwise", 100, 100, 1, 90, ReferencePoint::Center, 10, 0, 1,
       Bounds::of(75, 60, 125, 160)},
      {"top-left at the group's origin", 100, 100, 1, 0, ReferencePoint::TopLeft, 0, 0, 1,
       Bounds::of(100, 100, 200, 150)},
      {"bottom-right at the group's origin", 100, 100, 1, 0, ReferencePoint::BottomRight, 0, 0, 1,
       Bounds::of(0, 50, 100, 100)},
      {"own scale grows about bottom-centre", 100, 100, 1, 0, ReferencePoint::BottomCenter, 0, 0, 2,
       Bounds::of(0, 0, 200, 100)},
      {"centre-left, group scaled", 0, 0, 0.5, 0, ReferencePoint::CenterLeft, 100, 100, 1,
       Bounds::of(50, 37.5, 100, 62.5)},
      {"top-right, group turned half way", 200, 200, 1, 180, ReferencePoint::TopRight, 0, 0, 1,
       Bounds::of(200, 150, 300, 200)},
  };
  for (auto& c : cases) {
    auto g = Group::create();
    g->x = c.gx;
    g->y = c.gy;
    g->xScale = g->yScale = c.gScale;
    g->rotation = c.gRotation;
    auto r = Rect::create(100, 50);
    g->insert(r);
    r->setReferencePoint(c.childRef);
    r->x = c.cx;
    r->y = c.cy;
    r->xScale = r->yScale = c.cScale;
    Bounds b = r->contentBounds();
    expectBounds(b, c.expected.xMin, c.expected.yMin, c.expected.xMax, c.expected.yMax, c.what);
  }
}

TEST(DisplayTree, SettingAReferencePointKeepsTheObjectInPlace) {
  const ReferencePoint all[] = {
      ReferencePoint::Center,     ReferencePoint::TopLeft,      ReferencePoint::TopCenter,
      ReferencePoint::TopRight,   ReferencePoint::CenterLeft,   ReferencePoint::CenterRight,
      ReferencePoint::BottomLeft, ReferencePoint::BottomCenter, ReferencePoint::BottomRight};
  for (auto rp : all) {
    // A group whose children do not sit around its origin, turned and scaled.
    auto g = Group::create();
    auto a = display::newRect(g, 30, 40, 20, 10);
    auto b = display::newCircle(g, 70, 10, 5);
    g->x = 50;
    g->y = 60;
    g->rotation = 30;
    g->xScale = 1.5;
    Bounds before = g->contentBounds();
    g->setReferencePoint(rp);
    expectBounds(g->contentBounds(), before.xMin, before.yMin, before.xMax, before.yMax, "group");
    a->rotation = 10;
    Bounds rb = a->contentBounds();
    a->setReferencePoint(rp);
    expectBounds(a->contentBounds(), rb.xMin, rb.yMin, rb.xMax, rb.yMax, "rect");
  }
  // Afterwards x, y place the named point: the desk-style bottom centre at a given y.
  auto desk = Group::create();
  display::newRect(desk, 0, 0, 200, 100);
  desk->setReferencePoint(ReferencePoint::BottomCenter);
  desk->x = 284;
  desk->y = 325;
  expectBounds(desk->contentBounds(), 184, 225, 384, 325, "bottom centre placed");
}

TEST(DisplayTree, ANamedReferencePointHoldsWhenTheSizeChanges) {
  // The goal bar's fill: anchored at its left end, it grows to the right.
  auto fill = Rect::create(1, 20);
  fill->setReferencePoint(ReferencePoint::CenterLeft);
  fill->x = -65;
  fill->y = 0;
  fill->setWidth(130);
  expectBounds(fill->contentBounds(), -65, -10, 65, 10, "bar");
  fill->setTweenProp(TweenProp::Width, 40);
  expectBounds(fill->contentBounds(), -65, -10, -25, 10, "bar tweened");

  // A text placed by its right end keeps it when its words change.
  auto text = Text::create("€100", "hoboFont", 15);
  text->setReferencePoint(ReferencePoint::CenterRight);
  text->x = 200;
  double narrow = text->contentBounds().xMin;
  text->setText("€100,000");
  EXPECT_NEAR(text->contentBounds().xMax, 200, 1e-9);
  EXPECT_LT(text->contentBounds().xMin, narrow);

  // A group keeps the point it was given: children added later do not move the others.
  auto g = Group::create();
  auto first = display::newRect(g, 50, 50, 20, 20);
  g->setReferencePoint(ReferencePoint::TopLeft);
  Bounds before = first->contentBounds();
  display::newRect(g, -100, -100, 20, 20);
  Bounds after = first->contentBounds();
  expectBounds(after, before.xMin, before.yMin, before.xMax, before.yMax, "group child");
}

TEST(DisplayTree, InsertOrderFrontBackAndRemoval) {
  auto g = Group::create();
  auto a = display::newRect(g, 0, 0, 1, 1);
  auto b = display::newRect(g, 0, 0, 1, 1);
  auto c = Rect::create(1, 1);
  g->insert(1, c);  // between a and b
  ASSERT_EQ(g->numChildren(), 3u);
  EXPECT_EQ(g->child(0), a);
  EXPECT_EQ(g->child(1), c);
  EXPECT_EQ(g->child(2), b);
  a->toFront();
  EXPECT_EQ(g->child(2), a);
  a->toBack();
  EXPECT_EQ(g->child(0), a);
  g->insert(99, c);  // past the end: on top, and not twice
  EXPECT_EQ(g->numChildren(), 3u);
  EXPECT_EQ(g->child(2), c);

  // A group cannot go inside itself or its own children.
  auto sub = display::newGroup(g);
  sub->insert(g);
  g->insert(g);
  EXPECT_EQ(g->parent(), nullptr);
  sub->removeSelf();

  // Inserting into another group moves the object.
  auto other = Group::create();
  other->insert(b);
  EXPECT_EQ(g->numChildren(), 2u);
  EXPECT_EQ(b->parent(), other);

  // Removing twice is harmless; the removed object and its descendants count as removed.
  auto inner = display::newRect(other, 0, 0, 1, 1);
  other->removeSelf();
  other->removeSelf();
  EXPECT_TRUE(other->isRemoved());
  EXPECT_TRUE(inner->isRemoved());
  EXPECT_FALSE(a->isRemoved());
  c->removeSelf();
  c->removeSelf();
  EXPECT_EQ(g->numChildren(), 1u);
  EXPECT_EQ(c->parent(), nullptr);
}

TEST(DisplayTree, FindByNameSearchesTheWholeTree) {
  auto root = Group::create();
  auto sub = display::newGroup(root);
  auto x1 = display::newRect(root, 0, 0, 1, 1);
  auto x2 = display::newRect(sub, 0, 0, 1, 1);
  x1->name = "x";
  x2->name = "x";
  sub->name = "sub";
  EXPECT_EQ(root->find("sub"), sub);
  EXPECT_EQ(root->findAll("x").size(), 2u);
  EXPECT_EQ(root->find("nothing"), nullptr);
}

TEST(DisplayTree, TweenablePropertiesReadAndWriteTheObject) {
  auto r = Rect::create(40, 20);
  r->setTweenProp(TweenProp::Width, 80);
  EXPECT_DOUBLE_EQ(r->width(), 80);
  EXPECT_DOUBLE_EQ(r->contentWidth(), 80);
  // A group keeps its children and scales instead.
  auto g = Group::create();
  display::newRect(g, 0, 0, 50, 50);
  g->setTweenProp(TweenProp::Width, 100);
  EXPECT_DOUBLE_EQ(g->xScale, 2);
  EXPECT_DOUBLE_EQ(g->contentWidth(), 100);
  r->setTweenProp(TweenProp::Alpha, 0.25);
  EXPECT_DOUBLE_EQ(r->getTweenProp(TweenProp::Alpha), 0.25);
}

TEST(DisplayTree, SectorPointsRunClockwiseFromTwelve) {
  auto quarter = sectorPoints(10, 0, 90);
  ASSERT_GE(quarter.size(), 3u);
  EXPECT_NEAR(quarter[0].x, 0, 1e-9);  // the centre first
  EXPECT_NEAR(quarter[1].x, 0, 1e-9);  // then 12 o'clock
  EXPECT_NEAR(quarter[1].y, -10, 1e-9);
  EXPECT_NEAR(quarter.back().x, 10, 1e-9);  // ending at 3 o'clock
  EXPECT_NEAR(quarter.back().y, 0, 1e-9);
  auto pie = Polygon::create(sectorPoints(10, 0, 270));
  EXPECT_TRUE(pie->hitsLocal({5, 5}));     // lower right: inside
  EXPECT_FALSE(pie->hitsLocal({-5, -5}));  // upper left: the missing quarter
  EXPECT_TRUE(sectorPoints(10, 0, 0).empty());
}
