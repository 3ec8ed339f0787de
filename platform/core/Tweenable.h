#pragma once
// What transitions animate: a display object's numeric properties. Display objects implement it;
// the time module only ever holds weak references to it.

namespace platform {

enum class TweenProp { X, Y, Alpha, XScale, YScale, Rotation, Width, Height };

class Tweenable {
 public:
  virtual ~Tweenable() = default;
  virtual double getTweenProp(TweenProp p) const = 0;
  virtual void setTweenProp(TweenProp p, double v) = 0;
  // True once the object has been removed from the display tree; transitions on it stop.
  virtual bool isRemoved() const = 0;
};

}  // namespace platform
