#pragma once
// The panel the main menu's two confirmation dialogs share: a board in the middle of the screen
// with a wrapped message, a confirm button below it and a hidden close square at its top-right
// corner. A dialog reacts to its first confirm or close tap only; later taps do nothing, so a
// dialog that is already closing cannot confirm twice.
//
// Display names: "dialogPanel", "dialogMessage", "confirmButton" (the picture that takes the tap),
// "confirmLabel", "closeArea".
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/scene/Scene.h"

class confirmPanel : public platform::Scene {
 public:
  ~confirmPanel() override;

  void destroy() override;

  static constexpr double kPanelW = 327, kPanelH = 213;
  // Whether a confirm or close tap was taken.
  bool isClosing() const { return closing_; }

 protected:
  // Builds the panel into the view: the message and the confirm label are text keys.
  void buildPanel(const std::string& messageKey, const std::string& confirmKey, double confirmSize);
  virtual void confirm() = 0;
  virtual void close() = 0;

 private:
  bool takeTap();

  platform::ImagePtr panel_, confirmButton_;
  platform::TextPtr message_, confirmLabel_;
  std::shared_ptr<platform::Rect> closeArea_;
  bool closing_ = false;
};
