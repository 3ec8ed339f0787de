#pragma once
// Easing curves for transitions. Each maps the progress of a move (0..1) to the share of the
// distance covered; the Back curves overshoot a little on purpose.

namespace platform {

using Easing = double (*)(double progress);

namespace easing {
double linear(double p);
double inQuad(double p);
double outQuad(double p);
double inOutQuad(double p);
double inCubic(double p);
double outCubic(double p);
double inOutCubic(double p);
double inExpo(double p);
double outExpo(double p);
double inOutExpo(double p);
double inBack(double p);
double outBack(double p);
double inOutBack(double p);
}  // namespace easing

}  // namespace platform
