/*
 * Adds the message, the confirm picture and its label to a view that the caller owns, and keeps no
 * state of its own. The confirm tap goes straight to the caller's function.
 */
#include "overlays/menuDialog.h"

#include "config/global.h"
#include "core/i18n.h"
#include "platform/display/Display.h"

namespace menuDialog {

void addQuestion(const platform::GroupPtr& v, double cx, double cy, const std::string& messageKey,
                 const std::string& confirmKey, double confirmSize, std::function<void()> onConfirm) {
  platform::TextOptions text;
  text.text = i18n(messageKey);
  text.font = hoboFont;
  text.fontSize = 16;
  text.width = 250;
  text.align = platform::TextAlign::Center;
  auto message = platform::display::newText(v, text, cx, cy - 25);
  message->setTextColor(0, 0, 0);
  message->name = "dialogMessage";

  auto confirmButton = platform::display::newImage(v, "media/store/ui/buybutton.png", cx, cy + 70, 114, 25);
  confirmButton->name = "confirmButton";
  // The button holds the function for as long as its listener lives, so whatever the function
  // captures must last as long. There is no latch here: every tap calls it, and the caller has to
  // ignore repeats.
  confirmButton->addTapListener([fn = std::move(onConfirm)](platform::TapEvent&) {
    if (fn) fn();
    return true;
  });
  auto confirmLabel = platform::display::newText(v, i18n(confirmKey), cx, cy + 70, hoboFont, confirmSize);
  confirmLabel->name = "confirmLabel";
}

}  // namespace menuDialog
