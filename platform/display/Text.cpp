/*
 * Keeps a string and its style, and turns them into a picture in two lazy steps. Measuring needs
 * only the layout; drawing also needs the picture. Setters just mark the text dirty, and the next
 * call that needs the layout rebuilds it once, however many changes came before.
 */
#include "platform/display/Text.h"

#include "platform/system/Screen.h"

namespace platform {

std::shared_ptr<Text> Text::create(const TextOptions& options) {
  return std::make_shared<Text>(options);
}

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, double fontSize) {
  TextOptions o;
  o.text = text;
  o.font = font;
  o.fontSize = fontSize;
  return create(o);
}

Text::Text(const TextOptions& o) : style_text_(o.text) {
  style_.font = o.font;
  style_.size = o.fontSize;
  style_.wrapWidth = o.width;
  style_.align = o.align;
  style_.embossed = o.embossed;
  // Texts default to white, like every other fill.
}

void Text::setText(const std::string& text) {
  if (text == style_text_) return;
  style_text_ = text;
  dirty_ = true;
}
void Text::setFont(const std::string& font) {
  if (font == style_.font) return;
  style_.font = font;
  dirty_ = true;
}
void Text::setSize(double size) {
  if (size == style_.size) return;
  style_.size = size;
  dirty_ = true;
}
void Text::setAlign(TextAlign align) {
  if (align == style_.align) return;
  style_.align = align;
  dirty_ = true;
}

// A changed screen scale or fill colour also forces a new layout. Because layout_ is replaced in
// place, a reference returned earlier shows the new content afterwards.
const TextLayout& Text::layout() const {
  double scale = screen().contentScale;
  if (dirty_ || scale != layoutScale_ || !(fill_ == style_.color)) {
    auto& self = const_cast<Text&>(*this);
    self.style_.color = fill_;
    layout_ = layoutText(style_text_, style_, scale, false);  // rendered when first drawn
    layoutScale_ = scale;
    dirty_ = false;
    ++renders_;
  }
  return layout_;
}

const std::vector<std::string>& Text::lines() const {
  return layout().lines;
}

Bounds Text::localBounds() const {
  auto& l = layout();
  return Bounds::of(-l.width / 2, -l.height / 2, l.width / 2, l.height / 2);
}

void Text::drawSelf(Canvas& canvas, const Affine& m, double alpha) {
  layout();
  if (!layout_.rendered) renderText(layout_, style_);
  const auto& l = layout_;
  if (!l.image) return;
  // The text colour is already in style_ when the picture is rendered, so white leaves it
  // untinted.
  canvas.drawRaster(l.image, l.width, l.height, m, Color{255, 255, 255, 255}, alpha);
}

}  // namespace platform
