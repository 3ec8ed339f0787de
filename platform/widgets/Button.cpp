/*
 * Builds a button from a shape or images with an optional label, and turns touches into press,
 * release and general events. A touch that begins on it takes the focus, so later phases arrive
 * here even when the finger has left the button. pressed_ and touchId_ tie those phases to the
 * press, and show keeps the look in step with them. Inside a scroll view a long enough drag ends
 * the press and passes the touch on.
 */
#include "platform/widgets/Button.h"

#include <cmath>

#include "platform/input/Touches.h"
#include "platform/widgets/ScrollView.h"

namespace platform {

namespace {
// How far a touch may travel along a scroll view's axis before the scroll view takes it over.
constexpr double kHandOff = 8;
}  // namespace

std::shared_ptr<Button> Button::create(ButtonOptions options) {
  auto b = std::make_shared<Button>(std::move(options));
  // Building waits until a shared_ptr owns the button, because shared_from_this cannot work inside
  // the constructor.
  b->build();
  return b;
}

Button::Button(ButtonOptions options) : options_(std::move(options)) {
  name = options_.id;
}

void Button::build() {
  const auto& o = options_;
  if (o.shape != ButtonShape::None) {
    double w = o.width > 0 ? o.width : 100, h = o.height > 0 ? o.height : 40;
    // The circle fits the smaller side: with no size given, 100 by 40 makes a radius of 20.
    if (o.shape == ButtonShape::Circle)
      shape_ = Circle::create(std::min(w, h) / 2);
    else if (o.shape == ButtonShape::RoundedRect)
      shape_ = RoundedRect::create(w, h, o.cornerRadius);
    else
      shape_ = Rect::create(w, h);
    shape_->strokeWidth = o.strokeWidth;
    shape_->setStrokeColor(o.strokeColor.r, o.strokeColor.g, o.strokeColor.b, o.strokeColor.a);
    insert(shape_);
  } else if (!o.defaultFile.empty()) {
    default_ = Image::create(o.defaultFile, o.width, o.height);
    default_->name = o.id + ".default";
    insert(default_);
    if (!o.overFile.empty()) {
      over_ = Image::create(o.overFile, o.width, o.height);
      over_->name = o.id + ".over";
      over_->isVisible = false;
      insert(over_);
    }
  }
  // A font size without a label still makes the text object, hidden, so that setLabel can fill it
  // later.
  if (!o.label.empty() || o.fontSize > 0) {
    TextOptions t;
    t.text = o.label;
    t.font = o.font;
    t.fontSize = o.fontSize;
    t.embossed = o.emboss;
    t.align = TextAlign::Center;
    label_ = Text::create(t);
    label_->y = o.labelYOffset;
    label_->isVisible = !o.label.empty();
    insert(label_);
  }
  show(false);
  if (!o.isEnabled) setEnabled(false);
  addTouchListener([this](TouchEvent& e) { return onTouch(e); });
}

void Button::show(bool over) {
  const auto& o = options_;
  if (shape_) {
    const Color& c = over ? o.fillOver : o.fillDefault;
    shape_->setFillColor(c);
  }
  // Swapped only when both images exist; a button without an over image keeps showing its default
  // one.
  if (default_ && over_) {
    default_->isVisible = !over;
    over_->isVisible = over;
  }
  if (label_) label_->setFillColor(over ? o.labelColorOver : o.labelColorDefault);
}

void Button::setEnabled(bool enabled) {
  options_.isEnabled = enabled;
  // onTouch ignores everything while the button is disabled, so a running press has to be ended
  // here and its focus given back. No handler is told.
  if (!enabled && pressed_) {
    pressed_ = false;
    Touches::setFocus(nullptr, touchId_);
  }
  show(false);
}

void Button::setLabel(const std::string& label) {
  options_.label = label;
  if (!label_) return;
  label_->setText(label);
  label_->isVisible = !label.empty();
}

void Button::setLabelColor(Color normal, Color over) {
  options_.labelColorDefault = normal;
  options_.labelColorOver = over;
  show(pressed_);
}

bool Button::isOver(const TouchEvent& e) const {
  return contentBounds().contains(Vec2{e.x, e.y});
}

bool Button::onTouch(TouchEvent& e) {
  if (!options_.isEnabled) return false;
  auto self = std::static_pointer_cast<Button>(shared_from_this());  // a handler may remove us
  e.target = self;
  auto fire = [&](const std::function<void(TouchEvent&)>& fn) {
    if (fn) fn(e);
  };
  if (e.phase == "began") {
    pressed_ = true;
    touchId_ = e.id;
    Touches::setFocus(self, e.id);
    show(true);
    fire(options_.onPress);
    fire(options_.onEvent);
    return true;
  }
  // Phases of another finger, or of a press that has already ended, are left to others.
  if (!pressed_ || e.id != touchId_) return false;
  if (e.phase == "moved") {
    // Within a scroll view, a drag along its axis scrolls instead of pressing.
    for (auto p = parent(); p; p = p->parent())
      if (auto* sv = dynamic_cast<ScrollView*>(p.get())) {
        double along = sv->isHorizontal() ? std::abs(e.x - e.xStart) : std::abs(e.y - e.yStart);
        // In a vertical view a touch that began at y 100 still presses at 108 and is handed over
        // at 109. Movement across the axis does not count.
        if (along > kHandOff) {
          pressed_ = false;
          show(false);
          // The handler gets a copy, so the scroll view still receives the event with its own
          // phase.
          TouchEvent cancelled = e;
          cancelled.phase = "cancelled";
          if (options_.onEvent) options_.onEvent(cancelled);
          sv->takeFocus(e);
          return true;
        }
        // Only the nearest scroll view is considered.
        break;
      }
    // Sliding off the button shows the normal look, and sliding back shows it pressed again.
    show(isOver(e));
    fire(options_.onEvent);
    return true;
  }
  bool inside = isOver(e);
  // The press is closed before any handler runs, so a handler that disables the button finds no
  // press left to end.
  pressed_ = false;
  Touches::setFocus(nullptr, e.id);
  show(false);
  // A release counts only inside the bounds. Ending outside, or a cancelled touch, reaches onEvent
  // alone.
  if (e.phase == "ended" && inside) fire(options_.onRelease);
  fire(options_.onEvent);
  return true;
}

}  // namespace platform
