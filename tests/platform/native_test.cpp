/*
 * Drives alerts and text fields through taps, typed text and key presses, and checks the events
 * that come back; then checks how opened addresses are recorded and handed on. Taps go through the
 * Harness to the stage, while text and keys go to the field holding the keyboard focus, so a
 * typing step relies on the tap or setKeyboardFocus before it. The URL tests share one record of
 * addresses that outlives a single call, so they clear it before they count.
 */
#include "platform/native/Native.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/input/Touches.h"
#include "platform/native/Alert.h"
#include "platform/native/TextField.h"
#include "platform/testing/Harness.h"

using namespace platform;
using platform::testing::Harness;

namespace {

TEST(Alert, CallbackGetsTheChosenButtonCountingFromOne) {
  for (int choice = 1; choice <= 3; ++choice) {
    Harness h;
    int below = 0;
    // Centred on 240,160 with a size of 480 by 320, the floor reaches from 0,0 to 480,320, so the
    // tap at 5,5 lies on it.
    auto floor = Rect::create(480, 320);
    floor->x = 240;
    floor->y = 160;
    // The comma operator adds 1 for a "began" phase and 0 for another one, then returns true, so
    // one tap counts once however many phases it brings.
    floor->addTouchListener([&](TouchEvent& e) { return below += e.phase == "began", true; });
    h.stage().scenes()->insert(floor);
    std::vector<AlertEvent> answers;
    showAlert("Alert", "You are out of hints. DO you want to purchase from Store?", {"Yes", "No", "Later"},
              [&](const AlertEvent& e) { answers.push_back(e); });
    h.tap(5, 5);  // on the dimmer, beside the panel
    EXPECT_EQ(below, 0);
    ASSERT_TRUE(h.tap("alertButton" + std::to_string(choice)));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].action, "clicked");
    EXPECT_EQ(answers[0].index, choice);
    EXPECT_EQ(shownAlertCount(), 0);
    EXPECT_FALSE(h.find("alert"));
    // The same tap now reaches the floor, which proves that the alert had held back the first one
    // and that its dimmer went away with it.
    h.tap(5, 5);
    EXPECT_EQ(below, 1);
  }
}

TEST(TextField, TypedTextArrivesWithItsPhasesInOrder) {
  Harness h;
  auto field = TextField::createField(240, 100, 200, 30);
  std::vector<std::string> phases;
  std::vector<std::string> texts;
  field->setListener([&](const TextInputEvent& e) {
    phases.push_back(e.phase);
    texts.push_back(e.text);
  });
  h.tap(240, 100);
  EXPECT_TRUE(TextInput::isActive());
  TextInput::dispatch("Pizzé");
  TextInput::dispatch("r");
  Keys::dispatch("backspace", "down");
  Keys::dispatch("backspace", "down");  // "é" is two bytes: one press takes both
  Keys::dispatch("return", "down");
  setKeyboardFocus(nullptr);
  EXPECT_FALSE(TextInput::isActive());
  // The tap gives "began", two typed texts and two backspaces give the four "editing", and return
  // gives "submitted" without changing the text.
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "editing", "editing", "editing", "editing",
                                              "submitted", "ended"}));
  // Index 0 belongs to "began" and index 1 to "Pizzé", so index 2 is the text after the "r" and
  // before the backspaces.
  EXPECT_EQ(texts[2], "Pizzér");
  EXPECT_EQ(field->text(), "Pizz");
  EXPECT_EQ(texts.back(), "Pizz");
  // Typing with no focus goes nowhere.
  TextInput::dispatch("x");
  EXPECT_EQ(field->text(), "Pizz");
}

TEST(TextField, BoxTakesReturnAsANewLineAndFocusMovesBetweenFields) {
  Harness h;
  auto box = TextField::createBox(240, 200, 300, 100);
  auto field = TextField::createField(240, 60, 200, 30);
  std::vector<std::string> boxPhases, fieldPhases;
  box->setListener([&](const TextInputEvent& e) { boxPhases.push_back(e.phase); });
  field->setListener([&](const TextInputEvent& e) { fieldPhases.push_back(e.phase); });
  setKeyboardFocus(box);
  TextInput::dispatch("line one");
  Keys::dispatch("return", "down");
  TextInput::dispatch("two");
  // The field covers y from 45 to 75 and the box from 150 to 250, so this tap hits the field alone
  // and the box gets its "ended".
  h.tap(240, 60);  // the field takes the keyboard
  TextInput::dispatch("ok");
  EXPECT_EQ(box->text(), "line one\ntwo");
  EXPECT_EQ(field->text(), "ok");
  EXPECT_EQ(boxPhases, (std::vector<std::string>{"began", "editing", "editing", "editing", "ended"}));
  EXPECT_EQ(fieldPhases, (std::vector<std::string>{"began", "editing"}));
  // Removing the focused field must also give up the keyboard and send "ended"; otherwise the
  // focus would stay on a field that is gone.
  field->removeField();
  EXPECT_FALSE(keyboardFocus());
  EXPECT_EQ(fieldPhases.back(), "ended");
}

TEST(OpenURL, EveryCallIsRecordedAndOnlyURLsAreHandedOn) {
  native::setLaunchingURLs(false);
  native::clearOpenedURLs();
  struct Case {
    std::string url;
    bool handed;
  };
  // The last address begins like a good one and has a line break further on, so the whole string
  // has to be checked, not just its scheme.
  for (auto& c : std::vector<Case>{{"https://www.example.com/brindosa", true},
                                   {"market://details?id=net.example", true},
                                   {"--help", false},
                                   {"", false},
                                   {"https://x.example/\n--evil", false}})
    EXPECT_EQ(native::openURL(c.url), c.handed) << c.url;
  // Refused addresses are recorded too, the empty one included: five calls, five entries.
  EXPECT_EQ(native::openedURLs().size(), 5u);
  EXPECT_EQ(native::openedURLs()[0], "https://www.example.com/brindosa");
}

// The phone stores' and the social app's links open their web pages on the desktop; what the
// game asked for stays recorded as it was.
TEST(OpenURL, AppLinksGoToTheirWebPagesOnTheDesktop) {
  native::setLaunchingURLs(false);
  struct Case {
    std::string url, desktop;
  };
  // The scheme is matched without regard to case, and an app link with its id or host left out
  // stays as it is.
  const std::vector<Case> cases = {
      {"market://details?id=net.ex.game", "https://play.google.com/store/apps/details?id=net.ex.game"},
      {"MARKET://details?id=net.example", "https://play.google.com/store/apps/details?id=net.example"},
      {"itms-apps://itunes.apple.com/app/id583920174?at=1a2b3c",
       "https://itunes.apple.com/app/id583920174?at=1a2b3c"},
      {"fb://profile/482910375618294", "https://www.facebook.com/482910375618294"},
      // Unchanged: web pages, other schemes, and app links of a form without a web page known here.
      {"https://www.example.com/a?b=c#d", "https://www.example.com/a?b=c#d"},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
      {"mailto:pizza@example.com", "mailto:pizza@example.com"},
      {"market://search?q=pizza", "market://search?q=pizza"},
      {"fb://profile/", "fb://profile/"},
      {"itms-apps:///app/id1", "itms-apps:///app/id1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(native::desktopAddress(c.url), c.desktop);
    // Clearing empties the handed list as well as the opened one, so each case can expect exactly
    // one entry in both.
    native::clearOpenedURLs();
    ASSERT_TRUE(native::openURL(c.url));
    EXPECT_EQ(native::openedURLs(), std::vector<std::string>{c.url});
    EXPECT_EQ(native::handedURLs(), std::vector<std::string>{c.desktop});
  }
  native::clearOpenedURLs();
  EXPECT_FALSE(native::openURL("--help"));
  EXPECT_TRUE(native::handedURLs().empty()) << "what is no URL is handed nowhere";
}

}  // namespace
