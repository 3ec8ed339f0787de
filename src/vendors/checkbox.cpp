/*
 * Builds a checkbox from eight pictures held as children and keeps one state picture visible.
 * newCheckbox fills the children in the order of the Picture values, which picture() relies on as
 * indices. A touch lays the matching pressed picture over the visible one; the release hides it,
 * flips an enabled box, redraws through showState and then calls onChange.
 */
#include "vendors/checkbox.h"

#include <array>

namespace vendors::checkbox {
namespace {

enum Picture { kOn, kOnOver, kOnDisabled, kOnDisabledOver, kOff, kOffOver, kOffDisabled, kOffDisabledOver };

const std::array<const char*, 8> kDefaults = {
    "btn_check_on.png",          "btn_check_on_pressed.png",
    "btn_check_on_disable.png",  "btn_check_on_disable_focused.png",
    "btn_check_off.png",         "btn_check_off_selected.png",
    "btn_check_off_disable.png", "btn_check_off_disable_focused.png"};

const std::array<const char*, 8> kNames = {
    "checkOn",  "checkOnOver",  "checkOnDisabled",  "checkOnDisabledOver",
    "checkOff", "checkOffOver", "checkOffDisabled", "checkOffDisabledOver"};

}  // namespace

platform::ImagePtr Checkbox::picture(int index) const {
  return std::dynamic_pointer_cast<platform::Image>(child(static_cast<size_t>(index)));
}

void Checkbox::showState() {
  int shown = isChecked ? (isEnabled ? kOn : kOnDisabled) : (isEnabled ? kOff : kOffDisabled);
  for (int i = 0; i < 8; ++i) {
    if (auto p = picture(i)) p->isVisible = i == shown;
  }
}

bool Checkbox::onTouch(platform::TouchEvent& e) {
  auto hidePressed = [this] {
    for (int i : {kOnOver, kOnDisabledOver, kOffOver, kOffDisabledOver}) {
      if (auto p = picture(i)) p->isVisible = false;
    }
  };
  if (e.phase == "began") {
    // The choice follows the picture on screen, not the flags, so a flag changed without showState
    // still gets the pressed form of what the player sees.
    int pressed = -1;
    if (picture(kOn)->isVisible) {
      pressed = kOnOver;
    } else if (picture(kOff)->isVisible) {
      pressed = kOffOver;
    } else if (picture(kOnDisabled)->isVisible) {
      pressed = kOnDisabledOver;
    } else if (picture(kOffDisabled)->isVisible) {
      pressed = kOffDisabledOver;
    }
    if (pressed >= 0) picture(pressed)->isVisible = true;
    return true;
  }
  hidePressed();
  // Any phase but the release stops here: the pressed look is gone, while the state stays and
  // onChange hears nothing.
  if (e.phase != "ended") return true;
  // A disabled box keeps its state, yet its release still reaches onChange below.
  if (isEnabled) {
    isChecked = !isChecked;
    showState();
  }
  if (onChange) return onChange(checkBoxId);
  return true;
}

std::shared_ptr<Checkbox> newCheckbox(const CheckboxOptions& options) {
  auto box = std::make_shared<Checkbox>();
  // The order must match Picture, kDefaults and kNames, since one index serves all four.
  const std::array<const std::string*, 8> given = {
      &options.checkOnSrc,          &options.checkOnOverSrc,
      &options.checkOnDisabledSrc,  &options.checkOnDisabledOverSrc,
      &options.checkOffSrc,         &options.checkOffOverSrc,
      &options.checkOffDisabledSrc, &options.offDisabledOverSrc};
  for (size_t i = 0; i < given.size(); ++i) {
    const std::string path = given[i]->empty() ? std::string("media/checkbox/") + kDefaults[i] : *given[i];
    auto image = platform::Image::create(path);
    image->name = kNames[i];
    box->insert(image);
  }
  box->name = "checkbox";
  box->checkBoxId = options.checkBoxId;
  box->value = options.value;
  // The pointer form of any_cast gives null for another type, so values that are not a std::string
  // stay untouched.
  if (auto* text = std::any_cast<std::string>(&box->value); text && text->empty()) box->value.reset();
  box->isChecked = options.isChecked;
  box->isEnabled = options.isEnabled;
  box->onChange = options.onChange;
  box->showState();
  // The box owns its listener; a shared pointer captured there would keep the box alive for ever.
  std::weak_ptr<Checkbox> weak = box;
  box->addTouchListener([weak](platform::TouchEvent& e) {
    auto self = weak.lock();
    return self ? self->onTouch(e) : false;
  });
  return box;
}

}  // namespace vendors::checkbox
