#pragma once
// The session of the interstitial ad network (config.keys' CHARTBOOST row of this run's platform
// key) and its callback table. Every forwarding callback hands its own name, as `genericStatus`,
// to the listener of the latest showAd; before any showAd nothing is forwarded. The "should..."
// callbacks answer true.
#include <functional>
#include <string>

namespace chartBoostHelper {

struct Status {
  std::string genericStatus;  // the name of the network callback that fired
};
using Listener = std::function<void(const Status&)>;

// Creates and starts the session. A platform key without a row (Kindle, Samsung) starts nothing.
void init();
// Keeps the listener and shows the network's interstitial.
void showAd(Listener listener);
// Asks the network to cache an interstitial.
void cacheAd();

// Forgets the listener (a fresh run in tests).
void reset();

}  // namespace chartBoostHelper
