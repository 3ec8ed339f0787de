/*
 * Lays out a question panel whose two tappable pieces, the confirm picture and the close square,
 * share one latch. Whichever is tapped first sets it and calls the derived dialog's confirm or
 * close; from then on both are dead. The latch is cleared by building the panel again, not by
 * destroying the view.
 */
#include "overlays/confirmPanel.h"

#include "config/global.h"
#include "core/i18n.h"
#include "platform/display/Display.h"
#include "platform/system/Screen.h"

confirmPanel::~confirmPanel() = default;

void confirmPanel::buildPanel(const std::string& messageKey, const std::string& confirmKey, double confirmSize) {
  const auto& sc = platform::screen();
  const double cx = sc.contentWidth / 2, cy = sc.contentHeight / 2;
  const auto& v = view();
  // A rebuilt panel must accept taps again, because destroy leaves the latch as it was.
  closing_ = false;

  panel_ = platform::display::newImage(v, "media/store/ui/popout.png", cx, cy, kPanelW, kPanelH);
  panel_->name = "dialogPanel";

  platform::TextOptions text;
  text.text = i18n(messageKey);
  text.font = hoboFont;
  text.fontSize = 16;
  text.width = 250;
  text.align = platform::TextAlign::Center;
  message_ = platform::display::newText(v, text, cx, cy - 25);
  message_->setTextColor(0, 0, 0);
  message_->name = "dialogMessage";

  confirmButton_ = platform::display::newImage(v, "media/store/ui/buybutton.png", cx, cy + 70, 114, 25);
  confirmButton_->name = "confirmButton";
  confirmButton_->addTapListener([this](platform::TapEvent&) {
    // The tap counts as handled even when the latch refuses it, hence the unconditional true
    // below.
    if (takeTap()) confirm();
    return true;
  });
  confirmLabel_ = platform::display::newText(v, i18n(confirmKey), cx, cy + 70, hoboFont, confirmSize);
  confirmLabel_->name = "confirmLabel";

  // Practically invisible, yet it takes taps.
  closeArea_ = platform::display::newRect(v, cx + 140, cy - 85, 40, 40);
  // The square spans 120 to 160 right of the centre and 65 to 105 above it, just inside the
  // panel's half sizes of 163.5 and 106.5.
  closeArea_->setFillColor(0, 0, 0, 1);
  closeArea_->name = "closeArea";
  closeArea_->addTapListener([this](platform::TapEvent&) {
    if (takeTap()) close();
    return true;
  });
}

// Tests and sets the latch in one step, so the caller that gets true is the single one allowed to
// act.
bool confirmPanel::takeTap() {
  if (closing_) return false;
  closing_ = true;
  return true;
}

void confirmPanel::destroy() {
  panel_.reset();
  confirmButton_.reset();
  message_.reset();
  confirmLabel_.reset();
  closeArea_.reset();
}
