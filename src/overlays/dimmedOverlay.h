#pragma once
// What the like and follow prompts and the discount offer share: from the entry on, a black layer
// over the whole screen under everything else of the overlay that swallows every touch, so nothing
// below can be reached; and the close, which ignores everything after it has begun and 10 ms later
// removes the layer and hides the overlay with "zoomOutIn", 200 ms.
#include <memory>
#include <string>

#include "platform/display/Shapes.h"
#include "platform/scene/Scene.h"

class dimmedOverlay : public platform::Scene {
 public:
  ~dimmedOverlay() override;
  void enter(const platform::ValueMap& params) override;
  void destroy() override;

 protected:
  // The layer's name and its alpha (of 255).
  dimmedOverlay(std::string layerName, int alpha);

  // Starts closing; nothing happens when it has begun already.
  void close();
  bool closing() const { return closing_; }
  // For a new view: not closing.
  void reopen() { closing_ = false; }

 private:
  std::string layerName_;
  int alpha_;
  std::shared_ptr<platform::Rect> layer_;
  bool closing_ = false;
};
