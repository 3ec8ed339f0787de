#pragma once
// The frame the shop family's small dialogs share (gift, item purchase, more cash, item detail):
// the pop-out panel in the middle of the screen, a dimmer behind everything on entry, and a
// 40 x 40 close area at the panel's top right. A dialog writes at most one answer into the shared
// state and closes once; later taps do nothing.
//
// Display names: "popout", "closeArea", "dimmer".
#include <functional>
#include <memory>
#include <string>

#include "datas/ICard.h"
#include "datatables/catalog.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ValueMap.h"

// A rectangle of that colour over the whole screen, letterbox bands included, put into `parent`.
std::shared_ptr<platform::Rect> newScreenDimmer(const platform::GroupPtr& parent, int r, int g, int b, int a);

class popoutOverlay : public platform::Scene {
 public:
  ~popoutOverlay() override;

  void enter(const platform::ValueMap& params) override;
  void destroy() override;

  static constexpr double kPanelW = 327, kPanelH = 213;
  bool isClosing() const { return closing_; }

  // Removes the dimmer and hides the dialog, purging it ("zoomOutIn", 200 ms). Only the first call
  // counts.
  void close();
  // Writes `value` under `key` in the shared state and closes; nothing once the dialog is closing.
  void answer(const std::string& key, platform::Value value);
  // The same, the dialog hiding itself 10 ms later without an effect.
  void answerSoon(const std::string& key, platform::Value value);

 protected:
  // The panel and the close area, into the view; the centre of the screen in cx, cy.
  void buildFrame();
  // The item's name (black), its description (grey, wrapped at 150) when it has a name, and its
  // picture `img` at the table's size (fitted into 85 x 85) left of the centre (a topping: its shop
  // picture).
  // Display names "itemName", "itemDesc", "itemPicture".
  void showItem(const CatalogItem& item);
  // The card a dialog is shown for (parameter "iCard"), or nullptr with a line on the log.
  static ICardPtr cardParam(const platform::ValueMap& params, const char* dialog);
  // The dialog's plate button with a white embossed label, centred at (x, y).
  void addButton(const std::string& id, const std::string& label, double x, double y,
                 std::function<void()> onTap);
  double cx = 0, cy = 0;

 private:
  void hide(const std::string& effect, uint64_t ms);
  platform::ImagePtr panel_;
  std::shared_ptr<platform::Rect> closeArea_, dimmer_;
  bool closing_ = false;
};
