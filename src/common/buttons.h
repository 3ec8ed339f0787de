#pragma once
// Small pieces of the screens' buttons and labels: the gold coins button and the text fitted
// between the ends of the picture it stands on.
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/widgets/Button.h"

namespace commonFunctions {

// The small gold button of the "buy cash" and "get free cash" choices, `w` x `h`, labelled in the
// game's display face at `fontSize`; the caller adds its colours and its action.
platform::ButtonOptions coinsButtonOptions(const std::string& id, const std::string& label, double w,
                                           double h, double fontSize);

// Keeps a one-line text, centred at `x` of its parent, within the span from `left` to `right`
// (the free part of the picture it stands on): where it would stick out, it moves in only as far
// as needed, and where it is wider than the span it is centred in it and drawn smaller to fit.
// Texts of other languages are wider than the English ones these places were drawn for.
void fitTextBetween(const platform::DisplayObjectPtr& text, double x, double left, double right);

}  // namespace commonFunctions
