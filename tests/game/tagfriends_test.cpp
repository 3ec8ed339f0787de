// The photo-tagging dialog: the photo of the screen saved as a PNG, the tick boxes of the seated
// friends and their tag list, the signed-out dialog, and the day's back key.
#include "overlays/tagFriends.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/keys.h"
#include "datas/IFriend.h"
#include "datas/ITimer.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "platform/display/Display.h"
#include "platform/folders/Folders.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "platform/util/Random.h"
#include "scenes/game.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the day under the dialog.
struct Backdrop : platform::Scene {
  // The rectangle is centred on (240, 160) and measures 480 by 320, so the photo test finds one
  // plain colour wherever the dialog draws nothing of its own.
  void create(const platform::ValueMap&) override {
    auto r = platform::display::newRect(view(), 240, 160, 480, 320);
    r->name = "backdrop";
    // Reads back from the photo as 0xc82828: 200 is c8 and 40 is 28.
    r->setFillColor(200, 40, 40);
  }
};

// Runs the dialog against a scripted social network that the tests answer by hand. GoogleTest
// builds a new object for each test, so social_ starts without recorded calls.
class TagFriends : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<testsupport::GameFixture>("iphone4");
    platform::setSocialNetwork(social_);
    // The empty deleter leaves ownership with the fixture: the shared pointer must not free the
    // database when its last copy goes.
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    fb_ = std::make_shared<facebookUtil>(db(), config::keys().FACEBOOK.APPID);
    state().set("fbUtil", fb_);
  }
  void TearDown() override {
    // Scenes go first, while the database, the network and facebookUtil still exist. The fixture
    // goes last because fb_ was built on its database.
    platform::sceneManager().reset();
    fb_.reset();
    platform::setSocialNetwork(nullptr);
    fixture_.reset();
  }
  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }
  // Null when there is no such scene or it has another type, so the tests assert dialogShown()
  // before they use the result.
  tagFriends* dialog() {
    return dynamic_cast<tagFriends*>(platform::sceneManager().getScene(tagFriends::kName));
  }
  bool dialogShown() { return platform::sceneManager().getOverlayName() == tagFriends::kName; }

  // nullopt makes a stranger, who gets no tick box; a row makes a friend who can be tagged.
  static std::shared_ptr<IFriend> customer(std::optional<FriendRow> row) {
    return IFriend::create(FriendFigure::create(), nullptr, nullptr, std::move(row));
  }
  // Stored friends are what brings the tick boxes here: the signed-out test leaves this call out
  // and gets connectButton instead, even with a friend seated.
  void signIn() {
    db().insertFriends(std::vector<FriendRecord>{{"7", "Bo", std::nullopt, std::nullopt, std::nullopt},
                                                 {"9", "Cy", std::nullopt, std::nullopt, std::nullopt}});
  }
  // The seats move into a shared list and the ticked row is copied, so the pointer need only live
  // through the call. Null leaves friendData unset, and no box starts ticked.
  void showOverDay(std::vector<SeatPtr> seats, const FriendRow* ticked) {
    platform::SceneManager::registerScene("tagBackdrop", [] { return std::make_unique<Backdrop>(); });
    platform::sceneManager().gotoScene("tagBackdrop");
    h().advance(20);
    platform::OverlayOptions o;
    o.isModal = true;
    o.params.set("seats", std::make_shared<std::vector<SeatPtr>>(std::move(seats)));
    if (ticked) o.params.set("friendData", std::make_shared<FriendRow>(*ticked));
    platform::sceneManager().showOverlay(tagFriends::kName, std::move(o));
    h().advance(20);
  }
  // Returns copies in the order recorded, so a result outlives a later clearing of social_->calls.
  std::vector<platform::ScriptedSocialNetwork::Call> calls(const std::string& op) const {
    std::vector<platform::ScriptedSocialNetwork::Call> out;
    for (const auto& c : social_->calls)
      if (c.operation == op) out.push_back(c);
    return out;
  }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<platform::ScriptedSocialNetwork> social_ =
      std::make_shared<platform::ScriptedSocialNetwork>();
  std::shared_ptr<facebookUtil> fb_;
};

// Each case goes from seats to tick boxes to tag list to the upload's parameters. Order follows
// the seat vector, not x or the stored friends: the last case seats Cy at 300 before Bo at 200 and
// expects Cy first.
TEST_F(TagFriends, TheTagListHoldsTheTickedSeatedFriendsInSeatOrder) {
  signIn();
  const FriendRow bo{"7", "Bo", "", "", "", 0}, cy{"9", "Cy", "", "", "", 0};
  auto seat = [](double x, std::shared_ptr<IFriend> c) {
    auto s = std::make_shared<Seat>();
    s->x = x;
    s->occupied = c;
    return s;
  };
  // Customers stay alive while the dialog reads the seats.
  std::vector<std::shared_ptr<IFriend>> keep = {customer(std::nullopt), customer(bo), customer(cy)};
  // x is the seat's position as a percentage of the 480 wide content: 200 gives 41.666666666667
  // and 300 gives 62.5. y is the same for both, as the seats differ only in x.
  const std::string boTag = R"({"tag_uid":"7","x":"41.666666666667","y":"35.9375"})";
  const std::string cyTag = R"({"tag_uid":"9","x":"62.5","y":"35.9375"})";
  struct Case {
    const char* what;
    std::vector<SeatPtr> seats;
    const FriendRow* ticked;
    // Indexes count tick boxes, not seats: in the last case box 1 is Bo in the third seat, because
    // the stranger in the second has none. A tap toggles, so it clears a box the opener ticked.
    std::vector<int> tap;  // boxes the player taps
    size_t boxes;
    std::string tags;
  } cases[] = {
      {"strangers only", {seat(100, keep[0]), seat(300, nullptr)}, nullptr, {}, 0, "[]"},
      {"one friend, ticked by the opener",
       {seat(100, keep[0]), seat(200, keep[1])},
       &bo,
       {},
       1,
       "[" + boTag + "]"},
      {"one friend, ticked off", {seat(200, keep[1])}, &bo, {0}, 1, "[]"},
      {"two friends ticked",
       {seat(300, keep[2]), seat(100, keep[0]), seat(200, keep[1])},
       nullptr,
       {0, 1},
       2,
       "[" + cyTag + "," + boTag + "]"},
  };
  for (auto& c : cases) {
    // The network is shared by all the cases; without this the upload count below would include
    // those of earlier cases.
    social_->calls.clear();
    showOverDay(c.seats, c.ticked);
    ASSERT_TRUE(dialogShown()) << c.what;
    EXPECT_TRUE(state().isSet("isTagFriend")) << c.what;
    ASSERT_EQ(dialog()->checkboxes.size(), c.boxes) << c.what;
    EXPECT_FALSE(h().find("connectButton")) << c.what;
    for (int i : c.tap) h().tap(dialog()->checkboxes[static_cast<size_t>(i)]);
    EXPECT_EQ(dialog()->tagList(), c.tags) << c.what;

    const std::string photo = dialog()->photoName;
    h().tap("tagAndPostButton");
    // The session has to be answered before the upload is looked for; the upload then stays open
    // until answerRequest() below.
    social_->answerSession("login");
    ASSERT_EQ(calls("upload").size(), 1u) << c.what;
    EXPECT_EQ(calls("upload")[0].params.at("tags"), c.tags) << c.what;
    EXPECT_EQ(calls("upload")[0].params.at("source"),
              platform::Folders::pathFor(platform::Folder::Temporary, photo));
    // false reports success, on which the dialog closes by itself and removes isTagFriend from the
    // state.
    social_->answerRequest(false, R"({"id":"1"})");
    h().advance(20);
    EXPECT_FALSE(dialogShown()) << c.what;
    EXPECT_FALSE(state().has("isTagFriend")) << c.what;
  }
}

TEST_F(TagFriends, ThePhotoIsTheScreenSavedAsAPngInTheTemporaryFolder) {
  showOverDay({}, nullptr);
  ASSERT_TRUE(dialogShown());
  const std::string file = platform::Folders::pathFor(platform::Folder::Temporary, dialog()->photoName);
  // The name is as long as the Unix time in seconds plus four characters: a ten-digit time gives
  // 14.
  ASSERT_EQ(dialog()->photoName.size(), std::to_string(std::time(nullptr)).size() + 4);
  platform::PixelImage img;
  ASSERT_TRUE(platform::readPng(file, img)) << file;
  const auto& sc = platform::screen();
  // The photo has the screen's full pixel size, not the smaller content size.
  EXPECT_EQ(img.width, sc.pixelWidth);
  EXPECT_EQ(img.height, sc.pixelHeight);
  // The day's red, with the logo in the bottom-left corner.
  EXPECT_EQ(img.at(img.width / 2, img.height / 2) & 0xffffff, 0xc82828u);
  // The point lies 30 content units from the left and 25 above the bottom. Image rows count from
  // the top, hence the subtraction; at a scale of 2 it is pixel 60, height - 50.
  EXPECT_NE(
      img.at(static_cast<int>(30 * sc.contentScale), img.height - static_cast<int>(25 * sc.contentScale)) &
          0xffffff,
      0xc82828u);

  // A failed upload leaves the dialog and its toast up until the player closes it.
  h().tap("tagAndPostButton");
  social_->answerSession("login");
  social_->answerRequest(true, R"({"error":{}})");
  h().advance(20);
  EXPECT_TRUE(dialogShown());
  h().tap("closeButton");
  h().advance(20);
  EXPECT_FALSE(dialogShown());
  EXPECT_FALSE(state().has("isTagFriend"));
}

// Bo is seated but no friends are stored, so the seat alone must not produce a tick box.
TEST_F(TagFriends, SignedOutTheDialogOffersTheSignInInPlaceOfTickBoxes) {
  auto bo = customer(FriendRow{"7", "Bo", "", "", "", 0});
  auto s = std::make_shared<Seat>();
  s->x = 200;
  s->occupied = bo;
  showOverDay({s}, nullptr);
  ASSERT_TRUE(dialogShown());
  EXPECT_TRUE(dialog()->checkboxes.empty());
  EXPECT_TRUE(h().isShown(h().find("connectButton")));
  EXPECT_TRUE(h().isShown(h().find("connectText")));
  h().tap("connectButton");
  // The login is left unanswered, so these checks see the dialog while the request is still
  // pending.
  ASSERT_EQ(calls("login").size(), 1u);
  EXPECT_EQ(calls("login")[0].permissions, facebookUtil::readPermissions);
  EXPECT_TRUE(dialogShown());  // it is not rebuilt
}

// The day under the dialog: paused while it shows, the back key closes it, and the day goes on.
TEST_F(TagFriends, TheDaysBackKeyClosesTheDialogAndTheDayResumes) {
  // A fixed seed makes the simulated day run the same way each time.
  platform::Random::seed(1);
  // Done before the scene is entered, so that the timers the day starts for itself are not
  // cancelled.
  platform::TimerManager::shared().cancelAll();
  platform::sceneManager().gotoScene("game");
  h().advance(4000);
  auto* g = dynamic_cast<game*>(platform::sceneManager().getScene("game"));
  ASSERT_TRUE(g);
  g->showTagFriends();
  h().advance(50);
  ASSERT_TRUE(dialogShown());
  // Kept by value to compare twice: it must be unchanged after 3000 ms under the dialog and
  // exceeded 3000 ms after closing.
  const auto clock = g->iTimer->currentTime;
  h().advance(3000);
  EXPECT_EQ(g->iTimer->currentTime, clock) << "the day stands still under the dialog";
  EXPECT_TRUE(h().pressBack());
  h().advance(50);
  EXPECT_FALSE(dialogShown());
  EXPECT_FALSE(state().has("isTagFriend"));
  // The key must be used up by the dialog and not also open the day's pause overlay.
  EXPECT_NE(platform::sceneManager().getOverlayName(), "gamePause");
  h().advance(3000);
  EXPECT_GT(g->iTimer->currentTime, clock) << "the day goes on";
}

}  // namespace
