#pragma once
// Editable text drawn in the game's window: a one-line field and a multi-line box. A tap gives it
// the keyboard focus (SDL's text input, UTF-8); typing, Backspace and Return edit it. Its listener
// hears the phases "began" (focus came), "editing" (the text changed), "submitted" (Return, field
// only) and "ended" (focus went). A box takes Return as a new line.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

namespace platform {

struct TextInputEvent {
  std::string phase;          // "began", "editing", "submitted", "ended"
  std::string text;           // the whole text after the change
  std::string oldText;        // "editing": before the change
  std::string newCharacters;  // "editing": what was typed ("" for a deletion)
};

class TextField : public Group {
 public:
  using Listener = std::function<void(const TextInputEvent&)>;

  // A one-line field; its centre at x, y (content units) in the native layer.
  static std::shared_ptr<TextField> createField(double x, double y, double width, double height);
  // A multi-line box.
  static std::shared_ptr<TextField> createBox(double x, double y, double width, double height);
  TextField(bool multiline, double width, double height);
  ~TextField() override;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);  // by the program: no "editing" event
  void setListener(Listener listener) { listener_ = std::move(listener); }
  void setFont(const std::string& font, double size);
  void setPlaceholder(const std::string& placeholder);
  bool isEditable = true;
  bool isMultiline() const { return multiline_; }
  bool hasFocus() const;

  // Takes the field out and ends its focus (with "ended") first.
  void removeField();

 private:
  friend void setKeyboardFocus(const std::shared_ptr<TextField>& field);
  static std::shared_ptr<TextField> create(bool multiline, double x, double y, double width, double height);
  void build();
  void refresh();
  void focusGained();
  void focusLost();
  void type(const std::string& utf8);
  void backspace();
  void emit(TextInputEvent e);

  bool multiline_;
  double w_, h_;
  std::string text_;
  std::string placeholder_;
  Listener listener_;
  std::shared_ptr<Rect> frame_;
  TextPtr shown_;
  std::shared_ptr<Rect> caret_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

// Gives the keyboard to a field or box (nullptr takes it away and hides the keyboard).
void setKeyboardFocus(const TextFieldPtr& field);
TextFieldPtr keyboardFocus();
// Forgets the focus without telling anyone (a fresh run).
void resetKeyboardFocus();

}  // namespace platform
