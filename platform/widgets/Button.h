#pragma once
// A push button: a default and a pressed picture, or a shape with default and pressed fills, and an
// optional label with default and pressed colours. It is pressed while a touch that began on it
// stays over it, and fires onRelease when that touch ends over it. Inside a ScrollView, a touch
// that travels along the scroll axis is handed to the scroll view and the press is cancelled.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

namespace platform {

enum class ButtonShape { None, Rect, RoundedRect, Circle };

struct ButtonOptions {
  std::string id;  // becomes the button's name
  // Pictures; the pressed one is optional.
  std::string defaultFile;
  std::string overFile;
  double width = 0;  // 0: the picture's own size
  double height = 0;
  // A shape instead of pictures.
  ButtonShape shape = ButtonShape::None;
  Color fillDefault{200, 200, 200, 255};
  Color fillOver{150, 150, 150, 255};
  double cornerRadius = 6;
  double strokeWidth = 0;
  Color strokeColor{0, 0, 0, 255};
  // The label.
  std::string label;
  std::string font = "hoboFont";
  double fontSize = 14;
  Color labelColorDefault{0, 0, 0, 255};
  Color labelColorOver{0, 0, 0, 255};
  bool emboss = false;
  double labelYOffset = 0;  // positive moves the label down
  // Handlers get the touch, its target being the button.
  std::function<void(TouchEvent&)> onPress;
  std::function<void(TouchEvent&)> onRelease;
  std::function<void(TouchEvent&)> onEvent;  // every phase: began, moved, ended, cancelled
  bool isEnabled = true;
};

class Button : public Group {
 public:
  static std::shared_ptr<Button> create(ButtonOptions options);
  explicit Button(ButtonOptions options);

  // A disabled button lets touches through and does nothing.
  void setEnabled(bool enabled);
  bool isEnabled() const { return options_.isEnabled; }
  void setLabel(const std::string& label);
  std::string getLabel() const { return options_.label; }
  void setLabelColor(Color normal, Color over);
  bool isPressed() const { return pressed_; }
  const TextPtr& labelText() const { return label_; }

 private:
  void build();
  void show(bool over);
  bool onTouch(TouchEvent& e);
  bool isOver(const TouchEvent& e) const;

  ButtonOptions options_;
  DisplayObjectPtr default_, over_;
  std::shared_ptr<Shape> shape_;
  TextPtr label_;
  bool pressed_ = false;
  int touchId_ = -1;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace platform
