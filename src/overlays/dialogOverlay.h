#pragma once
// What every dialog of the game is made of: a dimmer over the whole screen (letterbox bands
// included) under everything else of the dialog, the pop-out panel in the middle of the screen, a
// close area at the panel's top right, and one way out. A dialog answers the scene below with at
// most one key in the shared state and goes once: the first close or answer counts, every later
// tap, timer or network answer finds it closing and does nothing. The latch opens again when the
// view is discarded, so the next showing starts afresh.
//
// What differs between dialogs is given to the constructor: the dimmer (alpha 0: none; its name,
// colour, whether it swallows touches and taps, whether it comes with the view or on entry and
// whether it goes before the dialog's effect), and how the dialog leaves (after a delay or at once,
// purged or removed, with which effect).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ValueMap.h"

class dialogOverlay : public platform::Scene {
 public:
  static constexpr double kPanelW = 327, kPanelH = 213;
  // The close area: a square this wide, this far right of and above the panel's centre.
  static constexpr double kCloseSize = 40, kCloseRight = 140, kCloseAbove = 85;

  struct Dimmer {
    int alpha = 0;  // of 255; 0: the dialog has no dimmer
    std::string name = "dimmer";
    int r = 0, g = 0, b = 0;
    bool swallows = false;  // it takes every touch and tap, so nothing below can be reached
    bool withView = false;  // made with the view (the dialog calls addDimmer) rather than on entry
    bool goesFirst = true;  // removed as the dialog starts to leave, before its effect
  };
  // How the dialog leaves the screen.
  struct Leave {
    uint64_t delayMs = 0;  // 0: at once
    bool purge = false;    // hideOverlay's purgeOnly
    std::string effect{};
    uint64_t ms = 0;
  };

  void enter(const platform::ValueMap& params) override;
  void destroy() override;

  bool isClosing() const { return closing_; }
  // Goes the dialog's own way; only the first call (of this and answer) counts.
  void close();
  void close(const Leave& leave);
  // Writes `value` under `key` in the shared state and goes, the dialog's own way or `leave`;
  // nothing once the dialog is closing.
  void answer(const std::string& key, platform::Value value);
  void answer(const std::string& key, platform::Value value, const Leave& leave);

 protected:
  dialogOverlay(Dimmer dimmer, Leave leave);

  // The dimmer, into the view under everything else; nothing when there is one or the dialog has
  // none. On entry the base calls it itself unless the dimmer comes with the view.
  void addDimmer();
  const std::shared_ptr<platform::Rect>& dimmer() const { return dimmer_; }
  // The panel picture (327 x 213 unless told) in the middle of the screen.
  platform::ImagePtr addPanel(const std::string& name,
                              const std::string& picture = "media/store/ui/popout.png", double w = kPanelW,
                              double h = kPanelH);
  // The close area over the mark the panel's picture draws at its top right: practically
  // invisible (alpha 1 of 255), yet it takes taps, and a tap closes the dialog.
  std::shared_ptr<platform::Rect> addCloseArea(const std::string& name, int r = 0, int g = 0, int b = 0);
  // Runs once, as the dialog starts to close, before it writes anything or leaves.
  virtual void willClose() {}

  // The centre of the content, where the panel stands.
  double centreX() const;
  double centreY() const;

 private:
  bool takeClose();
  void leave(const Leave& how);
  void hide(const Leave& how);

  Dimmer dimmerSpec_;
  Leave leave_;
  std::shared_ptr<platform::Rect> dimmer_;
  bool closing_ = false;
};
