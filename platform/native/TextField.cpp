#include "platform/native/TextField.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/input/Touches.h"

namespace platform {

namespace {
// A listener id of 0 means that none is installed. The field is held weakly, so having the focus
// does not keep it alive.
struct Focus {
  std::weak_ptr<TextField> field;
  int textListener = 0;
  int keyListener = 0;
};
Focus& focus() {
  static Focus f;
  return f;
}

// Length of the last UTF-8 character at the end of `s`.
size_t lastCharLength(const std::string& s) {
  size_t n = s.size();
  if (n == 0) return 0;
  // Continuation bytes have the form 10xxxxxx, so the loop steps back over them to the lead byte.
  // For "aé" (61 C3 A9) it skips A9, stops at C3 and returns 2.
  size_t i = n - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return n - i;
}
}  // namespace

std::shared_ptr<TextField> TextField::create(bool multiline, double x, double y, double width,
                                             double height) {
  auto f = std::make_shared<TextField>(multiline, width, height);
  f->x = x;
  f->y = y;
  f->build();
  stage().native()->insert(f);
  return f;
}

std::shared_ptr<TextField> TextField::createField(double x, double y, double width, double height) {
  return create(false, x, y, width, height);
}

std::shared_ptr<TextField> TextField::createBox(double x, double y, double width, double height) {
  return create(true, x, y, width, height);
}

TextField::TextField(bool multiline, double width, double height)
    : multiline_(multiline), w_(width), h_(height) {
  name = multiline ? "textBox" : "textField";
}

TextField::~TextField() {
  // Focus holds the field weakly; a field that dies with the focus leaves no listeners behind.
  auto& f = focus();
  // By the time a destructor runs, weak pointers to the object have expired. If another live field
  // has the focus, the record is not expired and stays untouched.
  if (f.field.expired() && (f.textListener || f.keyListener)) {
    TextInput::removeListener(f.textListener);
    Keys::removeListener(f.keyListener);
    TextInput::stop();
    f = Focus{};
  }
}

void TextField::build() {
  setClip(Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2));  // long text stays inside the frame
  frame_ = Rect::create(w_, h_);
  frame_->setFillColor(255, 255, 255);
  frame_->strokeWidth = 1;
  frame_->setStrokeColor(120, 120, 120);
  insert(frame_);
  TextOptions o;
  // A one-line field scales its font with its height: 40 gives 22, while 16 would give 8.8 and is
  // raised to 10.
  o.fontSize = multiline_ ? 14 : std::max(10.0, h_ * 0.55);
  o.width = multiline_ ? w_ - 8 : 0;
  o.font = "hoboFont";
  shown_ = Text::create(o);
  shown_->name = "textFieldText";
  shown_->setFillColor(0, 0, 0);
  insert(shown_);
  caret_ = Rect::create(1.5, std::min(h_ - 6, o.fontSize + 2));
  caret_->setFillColor(0, 0, 0);
  caret_->isVisible = false;
  insert(caret_);
  // The touch listener belongs to this object, so a strong pointer in it would be a cycle and the
  // field would never be freed.
  std::weak_ptr<TextField> weak = std::static_pointer_cast<TextField>(shared_from_this());
  auto grab = [weak] {
    auto self = weak.lock();
    if (self && self->isEditable) setKeyboardFocus(self);
    return true;
  };
  addTouchListener([grab](TouchEvent& e) { return e.phase == "began" ? grab() : true; });
  addTapListener([](TapEvent&) { return true; });
  refresh();
}

void TextField::refresh() {
  bool empty = text_.empty();
  shown_->setText(empty ? placeholder_ : text_);
  if (empty && !placeholder_.empty())
    shown_->setFillColor(150, 150, 150);
  else
    shown_->setFillColor(0, 0, 0);
  // Left aligned (and top aligned in a box), the way an input field reads.
  double tw = empty ? 0 : shown_->width();
  shown_->x = -w_ / 2 + 4 + shown_->width() / 2;
  shown_->y = multiline_ ? -h_ / 2 + 4 + shown_->height() / 2 : 0;
  if (multiline_) {
    // Text taller than the box slides up, so that the last lines and the caret stay in sight.
    double over = std::max(0.0, shown_->height() - (h_ - 8));
    // In a box 100 high with text 120 high, y starts at -50 + 4 + 60 = 14 and over is 28, so y
    // becomes -14 and the text ends at 46, 4 above the lower edge.
    shown_->y -= over;
    double lastWidth = 0;
    // After a trailing newline lastWidth stays 0, which puts the caret at the left edge.
    if (!empty && !shown_->lines().empty() && text_.back() != '\n') {
      TextOptions o;
      o.text = shown_->lines().back();
      o.font = shown_->style().font;
      o.fontSize = shown_->style().size;
      lastWidth = Text::create(o)->width();
    }
    caret_->x = -w_ / 2 + 4 + std::min(lastWidth, w_ - 8) + 1;
    caret_->y = std::min(h_ / 2 - 4, shown_->y + shown_->height() / 2) - caret_->height() / 2;
  } else {
    // A line longer than the field slides left, so that its end and the caret stay in sight.
    double shift = std::max(0.0, tw - (w_ - 10));
    // With width 100 and text 130 wide, shift is 40: the text ends at 44 and the caret stands at
    // 45, inside the right edge at 50.
    shown_->x -= shift;
    caret_->x = -w_ / 2 + 4 + tw - shift + 1;
    caret_->y = 0;
  }
}

void TextField::setText(const std::string& text) {
  text_ = text;
  refresh();
}

void TextField::setFont(const std::string& font, double size) {
  shown_->setFont(font);
  shown_->setSize(size);
  refresh();
}

void TextField::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  refresh();
}

bool TextField::hasFocus() const {
  return focus().field.lock().get() == this;
}

void TextField::emit(TextInputEvent e) {
  if (listener_) listener_(e);
}

void TextField::focusGained() {
  caret_->isVisible = true;
  emit({"began", text_, "", ""});
}

void TextField::focusLost() {
  caret_->isVisible = false;
  emit({"ended", text_, "", ""});
}

void TextField::type(const std::string& utf8) {
  if (utf8.empty() || !isEditable) return;
  std::string add = utf8;
  if (!multiline_) std::erase(add, '\n');
  // Input made up only of newlines ends here in a one-line field, without an "editing" event.
  if (add.empty()) return;
  std::string old = text_;
  text_ += add;
  refresh();
  emit({"editing", text_, old, add});
}

void TextField::backspace() {
  if (text_.empty() || !isEditable) return;
  std::string old = text_;
  text_.erase(text_.size() - lastCharLength(text_));
  refresh();
  emit({"editing", text_, old, ""});
}

void TextField::removeField() {
  if (hasFocus()) setKeyboardFocus(nullptr);
  removeSelf();
}

void setKeyboardFocus(const TextFieldPtr& field) {
  auto& f = focus();
  auto old = f.field.lock();
  // Focusing the field that already has the focus sends neither "ended" nor "began".
  if (old == field) return;
  if (f.textListener) TextInput::removeListener(f.textListener);
  if (f.keyListener) Keys::removeListener(f.keyListener);
  // The record is cleared before focusLost, so a listener that handles "ended" already sees
  // hasFocus() as false.
  f = Focus{};
  if (old) old->focusLost();
  if (!field) {
    TextInput::stop();
    return;
  }
  f.field = field;
  std::weak_ptr<TextField> weak = field;
  f.textListener = TextInput::addListener([weak](const std::string& utf8) {
    if (auto t = weak.lock()) t->type(utf8);
  });
  f.keyListener = Keys::addListener([weak](const KeyEvent& e) {
    auto t = weak.lock();
    if (!t || e.phase != "down") return false;
    if (e.keyName == "backspace") {
      t->backspace();
      return true;
    }
    if (e.keyName == "return" || e.keyName == "keypad enter") {
      if (t->isMultiline())
        t->type("\n");
      else
        t->emit({"submitted", t->text(), "", ""});
      return true;
    }
    return false;
  });
  TextInput::start();
  // Comes last, so that the record and both listeners are in place when "began" is heard.
  field->focusGained();
}

TextFieldPtr keyboardFocus() {
  return focus().field.lock();
}

void resetKeyboardFocus() {
  auto& f = focus();
  if (f.textListener) TextInput::removeListener(f.textListener);
  if (f.keyListener) Keys::removeListener(f.keyListener);
  f = Focus{};
}

}  // namespace platform
