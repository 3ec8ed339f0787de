#pragma once
// A text: plain or embossed, on one line or wrapped at a width, aligned left, centre or right.
// It is laid out when first measured or drawn and rendered to a picture when first drawn, and again
// only when its text, font, size or colour changes.
// Centred on its origin like a picture.
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/render/TextRaster.h"

namespace platform {

struct TextOptions {
  std::string text;
  std::string font = "hoboFont";
  double fontSize = 16;
  double width = 0;  // wrap width in content units; 0 = no wrapping
  TextAlign align = TextAlign::Left;
  bool embossed = false;
};

class Text : public DisplayObject {
 public:
  static std::shared_ptr<Text> create(const TextOptions& options);
  static std::shared_ptr<Text> create(const std::string& text, const std::string& font, double fontSize);
  explicit Text(const TextOptions& options);

  const std::string& text() const { return style_text_; }
  void setText(const std::string& text);
  void setFont(const std::string& font);
  void setSize(double fontSize);
  void setAlign(TextAlign align);
  void setTextColor(int r, int g, int b, int a = 255) { setFillColor(r, g, b, a); }
  const TextStyle& style() const { return style_; }
  // The lines as laid out.
  const std::vector<std::string>& lines() const;
  // How many times the text has been rendered (it should only happen on change).
  int renderCount() const { return renders_; }

  Bounds localBounds() const override;

 protected:
  void drawSelf(Canvas& canvas, const Affine& m, double alpha) override;
  void changed() override { dirty_ = true; }

 private:
  const TextLayout& layout() const;
  std::string style_text_;
  TextStyle style_;
  mutable TextLayout layout_;
  mutable bool dirty_ = true;
  mutable double layoutScale_ = 0;
  mutable int renders_ = 0;
};

using TextPtr = std::shared_ptr<Text>;

}  // namespace platform
