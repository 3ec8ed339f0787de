#pragma once
// vendors.checkbox: a two-state checkbox drawn from eight pictures (checked or unchecked, each
// plain, pressed, disabled and disabled-pressed).
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Group.h"
#include "platform/display/Image.h"

namespace vendors::checkbox {

// Called with the checkbox's id after each release; true consumes the touch, false lets it go on
// to what lies below.
using ChangeListener = std::function<bool(const std::string& checkBoxId)>;

struct CheckboxOptions {
  std::string checkOnSrc;  // "" means the default picture of media/checkbox/
  std::string checkOnOverSrc;
  std::string checkOnDisabledSrc;
  std::string checkOnDisabledOverSrc;
  std::string checkOffSrc;
  std::string checkOffOverSrc;
  std::string checkOffDisabledSrc;
  std::string offDisabledOverSrc;
  std::string checkBoxId;  // "" means none
  std::any value;          // anything the caller attaches; a text "" means none
  bool isChecked = false;
  bool isEnabled = true;
  ChangeListener onChange;
};

class Checkbox : public platform::Group {
 public:
  std::string checkBoxId;
  std::any value;
  bool isChecked = false;
  bool isEnabled = true;
  ChangeListener onChange;

  // The eight pictures, in the order they are children: checked, checked pressed, checked
  // disabled, checked disabled pressed, unchecked, unchecked pressed, unchecked disabled,
  // unchecked disabled pressed.
  platform::ImagePtr picture(int index) const;
  // Shows the one state picture for isChecked and isEnabled, every pressed picture hidden.
  void showState();

 private:
  friend std::shared_ptr<Checkbox> newCheckbox(const CheckboxOptions& options);
  bool onTouch(platform::TouchEvent& e);
};

using CheckboxPtr = std::shared_ptr<Checkbox>;

std::shared_ptr<Checkbox> newCheckbox(const CheckboxOptions& options);

}  // namespace vendors::checkbox
