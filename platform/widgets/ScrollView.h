#pragma once
// A window onto content larger than itself, scrolled along one axis by dragging, with momentum
// after a flick and a bounce back at either end. Content goes into content(). A touch that does not
// drag (a tap) reaches the content as usual; buttons in the content hand a drag over to the view.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/time/Timer.h"

namespace platform {

enum class ScrollAxis { Vertical, Horizontal };

struct ScrollEvent {
  std::string phase;  // "began", "moved", "ended" (finger up), "stopped" (all motion over)
  double position = 0;
};

struct ScrollViewOptions {
  double left = 0;  // top-left corner in the parent
  double top = 0;
  double width = 0;
  double height = 0;
  // Size of the content along the axis; the view's own size when smaller.
  double scrollWidth = 0;
  double scrollHeight = 0;
  ScrollAxis axis = ScrollAxis::Vertical;
  bool hideBackground = false;
  Color backgroundColor{255, 255, 255, 255};
  bool hideScrollBar = false;
  std::function<void(const ScrollEvent&)> listener;
};

class ScrollView : public Group {
 public:
  static std::shared_ptr<ScrollView> create(ScrollViewOptions options);
  explicit ScrollView(ScrollViewOptions options);
  ~ScrollView() override;

  const GroupPtr& content() const { return content_; }
  // What is inserted into a scroll view scrolls with its content.
  void insert(const DisplayObjectPtr& child) { content_->insert(child); }
  void insert(size_t index, const DisplayObjectPtr& child) { content_->insert(index, child); }
  bool isHorizontal() const { return options_.axis == ScrollAxis::Horizontal; }

  // The content's offset along the axis: 0 at the start, down to -(content - view) at the end.
  double scrollPosition() const;
  void scrollToPosition(double position, uint64_t ms = 0);
  void setScrollSize(double contentSize);
  double minPosition() const;
  bool isMoving() const { return animating_ || dragging_; }

  // A child's touch becomes a drag of this view from now on.
  void takeFocus(TouchEvent& e);

 private:
  void build();
  bool onTouch(TouchEvent& e);
  void setPosition(double p);
  void animateTo(double target, uint64_t ms, bool thenSettle);
  void settle();
  void updateBar();
  void notify(const std::string& phase);
  double viewSize() const { return isHorizontal() ? options_.width : options_.height; }
  double contentSize() const;

  ScrollViewOptions options_;
  GroupPtr content_;
  std::shared_ptr<Rect> background_;
  std::shared_ptr<RoundedRect> bar_;
  bool dragging_ = false;
  int touchId_ = -1;
  double dragStartPos_ = 0;
  double dragStartTouch_ = 0;
  struct Sample {
    uint64_t t;
    double pos;
  };
  std::vector<Sample> samples_;
  // Running motion: from, to, start time, duration.
  bool animating_ = false;
  bool settleAfter_ = false;
  double animFrom_ = 0, animTo_ = 0;
  uint64_t animStart_ = 0, animMs_ = 0;
  Timer ticker_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace platform
