/*
 * Walks through the tutorial picker and its picture books by tapping tiles, arrows and return
 * buttons. The usual path is openPicker, openBook, then turn, with each helper advancing the
 * simulated clock past its transition before the next step. The slider is reached through free
 * functions in a namespace, so page count and current page are shared state outside any scene
 * object, and the tests check that opening a book resets them. Some tests call boot again to
 * change the device or edition, which replaces the whole fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/global.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/system/Screen.h"
#include "scenes/singleTutorial.h"
#include "support/GameFixture.h"
#include "vendors/slider.h"

namespace {

namespace slider = vendors::slider;

class PictureBook : public ::testing::Test {
 protected:
  void SetUp() override { boot("iphone4", "standard"); }
  void TearDown() override {
    fb_.reset();
    platform::setSocialNetwork(nullptr);
  }

  // Usable more than once in a test. The social helper goes first because it was built on the old
  // fixture's database, and the old fixture is released before the new one is made; a plain
  // assignment would construct the second while the first was still alive.
  void boot(const std::string& device, const std::string& edition) {
    fb_.reset();
    fixture_.reset();
    fixture_ = std::make_unique<testsupport::GameFixture>(device, edition);
    sdk_ = std::make_shared<platform::ScriptedSocialNetwork>();
    platform::setSocialNetwork(sdk_);
    // Borrowed, not owned: the empty deleter leaves the database to the fixture.
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    fb_ = std::make_shared<facebookUtil>(db(), "12345");
    state().set("fbUtil", fb_);
  }

  // From the main menu's Tutorials button ("fade", 400 ms).
  void openPicker() {
    platform::sceneManager().gotoScene("mainMenu");
    h().advance(100);
    fixture_->passTitle();
    ASSERT_TRUE(h().tap("tutorialsButton"));
    // Longer than the 400 ms fade, so the picker is the current scene afterwards.
    h().advance(450);
    ASSERT_EQ(current(), "tutorials");
  }
  // A tile of the picker ("slideLeft", 300 ms).
  void openBook(const std::string& topic) {
    // The topic is also the start of the tile's name, so "shopping" taps "shoppingTile".
    ASSERT_TRUE(h().tap(topic + "Tile"));
    h().advance(350);
    ASSERT_EQ(current(), "singleTutorial");
  }
  // An arrow, then the slide's time.
  void turn(const char* arrow) {
    // The arrow must exist even where it has no effect, since a failed tap is fatal here. Waiting
    // out the slide lets the caller read a settled page number.
    ASSERT_TRUE(h().tap(arrow));
    h().advance(600);
  }

  std::string titleText() {
    // The title of the current scene's view (the picker's view lingers under the book).
    auto* scene = platform::sceneManager().getScene(current());
    if (!scene || !scene->view()) return "<none>";
    for (const auto& child : scene->view()->children()) {
      if (child->name != "title") continue;
      auto t = std::dynamic_pointer_cast<platform::Text>(child);
      if (t) return t->text();
    }
    return "<none>";
  }
  size_t buttonSounds() { return fixture_->buttonSounds(); }
  std::string current() { return platform::sceneManager().getCurrentSceneName(); }
  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<platform::ScriptedSocialNetwork> sdk_;
  std::shared_ptr<facebookUtil> fb_;
};

// One pass for each book, starting and ending at the picker. Sounds are counted from a baseline
// taken before the tile is tapped: the tile adds one, the arrows none and Return a second.
TEST_F(PictureBook, EachTileOpensItsBookWithItsPagesWhichTheArrowsTurnWithinBounds) {
  struct Case {
    const char* topic;
    const char* titleKey;
    int pages;
    const char* prefix;
  };
  for (const Case& c :
       {Case{"makePizza", "howtomakepizza", 8, "media/tutorials/page/1_making_pizza/tutorial1_"},
        Case{"shopping", "howtoshop", 6, "media/tutorials/page/2_store_buy/tutorial2_"},
        Case{"getCoins", "howtogetfastcoins", 4, "media/tutorials/page/4_free_coins/tutorial4_"}}) {
    SCOPED_TRACE(c.topic);
    openPicker();
    EXPECT_EQ(titleText(), i18n("tutorials"));
    const size_t sounds = buttonSounds();
    openBook(c.topic);
    EXPECT_EQ(buttonSounds(), sounds + 1);
    auto* book = dynamic_cast<singleTutorial*>(platform::sceneManager().getScene("singleTutorial"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->tutId, c.topic);
    EXPECT_TRUE(book->slider);
    EXPECT_EQ(titleText(), i18n(c.titleKey));

    // Every page is there, one content width apart, each showing its own picture.
    ASSERT_EQ(slider::pageCount(), c.pages);
    const double W = platform::screen().contentWidth;
    for (int i = 1; i <= c.pages; ++i) {
      // Slides are numbered from 1, so page 1 stands at x 0 and page 3 at twice the content width.
      auto page = std::dynamic_pointer_cast<platform::Group>(slider::getSlide(i));
      ASSERT_TRUE(page);
      EXPECT_DOUBLE_EQ(page->x, (i - 1) * W);
      // Children count from 0; the picture is the second one in the page group.
      auto pic = std::dynamic_pointer_cast<platform::Image>(page->child(1));
      ASSERT_TRUE(pic);
      EXPECT_EQ(pic->path(), std::string(c.prefix) + std::to_string(i) + ".png");
    }

    // The left arrow on page 1 and the right arrow on the last page do nothing; arrows make no sound.
    EXPECT_EQ(slider::currentPage(), 1);
    turn("leftArrow");
    EXPECT_EQ(slider::currentPage(), 1);
    // With 8 pages, seven turns reach page 8, one more stays there, and the left arrow then gives
    // 7.
    for (int i = 2; i <= c.pages; ++i) {
      turn("rightArrow");
      EXPECT_EQ(slider::currentPage(), i);
    }
    turn("rightArrow");
    EXPECT_EQ(slider::currentPage(), c.pages);
    turn("leftArrow");
    EXPECT_EQ(slider::currentPage(), c.pages - 1);
    EXPECT_EQ(buttonSounds(), sounds + 1);

    // Return: with the sound, to the picker ("slideRight", 300 ms).
    ASSERT_TRUE(h().tap("returnButton"));
    EXPECT_EQ(buttonSounds(), sounds + 2);
    h().advance(350);
    EXPECT_EQ(current(), "tutorials");
    // The scene is gone here, so the book pointer taken above must not be used past this point.
    EXPECT_FALSE(platform::sceneManager().getScene("singleTutorial"));
  }
  EXPECT_TRUE(h().missingResources().empty());
}

// Leaves the book on page 3 and opens it again. Both the page number and the position of the page
// strip must start over, as either could survive from the previous visit.
TEST_F(PictureBook, ABookOpenedAgainStartsOnItsFirstPage) {
  openPicker();
  openBook("shopping");
  turn("rightArrow");
  turn("rightArrow");
  ASSERT_EQ(slider::currentPage(), 3);
  EXPECT_TRUE(h().pressBack());
  h().advance(350);
  ASSERT_EQ(current(), "tutorials");
  openBook("shopping");
  EXPECT_EQ(slider::currentPage(), 1);
  EXPECT_DOUBLE_EQ(h().find("sliderPages")->x, 0);
  EXPECT_EQ(slider::pageCount(), 6);
}

// Goes back two levels, from book to picker and from picker to menu. The sound count is read
// afresh for the second step, so each step is judged alone.
TEST_F(PictureBook, ReturnAndTheBackKeyLeadBackToTheMenuAndTheBackKeyIsSilent) {
  for (const char* way : {"returnButton", "back"}) {
    SCOPED_TRACE(way);
    openPicker();
    openBook("makePizza");
    size_t sounds = buttonSounds();
    if (std::string(way) == "back") {
      EXPECT_TRUE(h().pressBack());
      EXPECT_EQ(buttonSounds(), sounds);
    } else {
      ASSERT_TRUE(h().tap(way));
      EXPECT_EQ(buttonSounds(), sounds + 1);
    }
    h().advance(350);
    ASSERT_EQ(current(), "tutorials");

    // Taken again because the first step may have added a sound.
    sounds = buttonSounds();
    if (std::string(way) == "back") {
      EXPECT_TRUE(h().pressBack());
      EXPECT_EQ(buttonSounds(), sounds);
    } else {
      ASSERT_TRUE(h().tap(way));
      EXPECT_EQ(buttonSounds(), sounds + 1);
    }
    h().advance(350);
    EXPECT_EQ(current(), "mainMenu");
    EXPECT_TRUE(h().find("tutorialsButton"));
  }
}

TEST_F(PictureBook, TheJapaneseEditionHasNoCoinsTileAndAnUnknownTopicHasNoPages) {
  // Replaces the standard fixture that SetUp made, since the edition decides which tiles the
  // picker builds.
  boot("iphone5", "japan");
  openPicker();
  EXPECT_TRUE(h().find("makePizzaTile"));
  EXPECT_TRUE(h().find("shoppingTile"));
  EXPECT_FALSE(h().find("getCoinsTile"));
  EXPECT_FALSE(h().find("getCoinsTileCaption"));

  // Enters the scene directly, as no tile leads to an unknown topic. The title falls back to the
  // picker's own text and the slider holds 0 pages, which also shows that no pages of an earlier
  // book remain.
  platform::ValueMap params;
  params.set("tutId", std::string("nosuchtopic"));
  platform::sceneManager().gotoScene("singleTutorial", "", 0, params);
  h().advance(50);
  ASSERT_EQ(current(), "singleTutorial");
  EXPECT_EQ(titleText(), i18n("tutorials"));
  EXPECT_EQ(slider::pageCount(), 0);
  turn("rightArrow");  // nothing to turn to, nothing breaks
  EXPECT_EQ(slider::pageCount(), 0);
  EXPECT_TRUE(h().missingResources().empty());
}

// Takes one picture for each scene and another of the picker in the tablet layout; the test asks
// only that a result comes back, not what it shows.
TEST_F(PictureBook, Screenshots) {
  openPicker();
  EXPECT_FALSE(fixture_->screenshot("tutorials").empty());
  openBook("makePizza");
  EXPECT_FALSE(fixture_->screenshot("singleTutorial").empty());
  boot("ipad", "tablet");
  openPicker();
  EXPECT_FALSE(fixture_->screenshot("tutorials-tablet").empty());
  EXPECT_TRUE(h().missingResources().empty());
}

}  // namespace
