#pragma once
// What the main menu's two confirmation dialogs (reset, sign-out) show between their panel
// ("dialogPanel") and their close area ("closeArea"): a wrapped message and a confirm plate below
// it.
//
// Display names: "dialogMessage", "confirmButton" (the picture that takes the tap), "confirmLabel".
#include <functional>
#include <string>

#include "platform/display/Group.h"

namespace menuDialog {

// Into `view`, about the centre (cx, cy); the message and the confirm label are text keys, and
// `onConfirm` runs on a tap on the plate.
void addQuestion(const platform::GroupPtr& view, double cx, double cy, const std::string& messageKey,
                 const std::string& confirmKey, double confirmSize, std::function<void()> onConfirm);

}  // namespace menuDialog
