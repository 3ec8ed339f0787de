#pragma once
// The scene "endOfDay": closes every working day. It records the day's sales when the goal was met
// (which moves the game on to the next day number), sends the lifetime earning to the game
// network, shows the summary board with the sales chart of the last 5 or 30 recorded days, and
// leads on to the next day (or the same day again), the shop or the main menu. Once per building it
// asks for an ad or shows the discount offer ("overlays.discountOverlay").
//
// Parameters (from the day scene): "dailyEarning" (number) and "isMissionComplete" (flag).
//
// Display names, for tests and the play bot (the view may linger hidden under the main menu after
// "home", so look for the shown one):
//   "continueButton"  the next day (a met day only)
//   "replayButton"    the same day again (a missed day only)
//   "homeButton"      the main menu
//   "shopButton"      the upgrade shop, with the afford badge ("affordCount") at its top left
//   "fbPostButton", "tweetButton"  the post buttons (not in the Japanese edition); a post without
//                     error pays the day's post reward of its network (dbManager::setPost)
//   "chartToggle"     switches the chart between 5 and 30 days
//   "chartLine"       the chart's line (a platform::Line; its points are in the chart's
//                     coordinates: origin at the chart's bottom-left, y growing downwards)
//   "board", "salesText", "dayText", "chef", "bubble", "bubbleText", "doorLeft", "doorRight",
//   "darkLayer", "buttonColumn"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "helpers/socialhelper.h"
#include "platform/audio/Audio.h"
#include "platform/display/Geometry.h"
#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"

class dbManager;

class endOfDay : public platform::Scene {
 public:
  endOfDay();
  ~endOfDay() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

  // Whether the "Finished Day <d>" event is sent for day d: every day below 50, then every tenth
  // up to 100, every hundredth below 1000, and every thousandth from then on.
  static bool logsFinishedDay(long long day);

  // The chart is 90 x 90 units for a full span.
  static constexpr double kChartSize = 90;
  static constexpr const char* kLeaderboard = "grp.net.quillmarsh.brindosa.highestearning";
  static constexpr const char* kMissedDayTip = "Tips: Upgrade your items and pizza to earn more";

  // The span on show (5 or 30) and the chart's line.
  int span() const { return span_; }
  const std::shared_ptr<platform::Line>& chartLine() const { return line_; }
  // Shows the chart for the other span (what the toggle does).
  void toggleSpan();

  // Hears every post result of every end of day before the reward is paid (the play bot's report).
  static inline std::function<void(const socialhelper::PostResult&)> onPostResult;
  // The posts' side of the scene: its view and the open post box.
  const socialhelper::SocialViewPtr& social() const { return social_; }

  long long day = 0;  // the day just played
  long long dailyEarning = 0;
  bool isMissionComplete = false;

 private:
  dbManager& db() const;
  void buildBoard(const platform::GroupPtr& v);
  void buildColumn(const platform::GroupPtr& v);
  // Outside the Japanese edition every third end of day (from the first) shows the discount offer
  // and the others an interstitial; in the Japanese edition even counts an interstitial and odd
  // ones the banner, hidden when the scene is left.
  void adStep(long long count);
  void drawChart();
  std::shared_ptr<platform::Button> columnButton(const std::string& id, const std::string& file, double w,
                                                 double h, void (endOfDay::*action)());
  void nextDay();
  void home();
  void shop();
  void postToFacebook();
  void postToTwitter();
  std::string earningMessage() const;
  socialhelper::PostCallback postReward() const;

  int span_ = 5;
  platform::GroupPtr board_, chart_, column_;
  std::shared_ptr<platform::Line> line_;
  std::shared_ptr<platform::Button> toggle_;
  platform::ImagePtr doorLeft_, doorRight_, chef_, bubble_;
  std::shared_ptr<platform::Rect> dark_;
  platform::TextPtr bubbleText_;
  platform::Sound daySound_;
  socialhelper::SocialViewPtr social_ = std::make_shared<socialhelper::SocialView>();
};
