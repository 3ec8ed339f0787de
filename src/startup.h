#pragma once
// The start of a run: configuration, the store and the services the whole run shares, the saved
// settings applied, the date of this start, and then the first scene. It runs once per launch,
// after the platform has applied the display content configuration (config::contentFor).
#include <memory>

class dbManager;

namespace startup {

// Runs the start-up steps in order. When the last run was on another day the date comes from the
// time service: `run` returns while that request is out, and the first scene opens when its
// answer (or its failure, at the latest after the request time-out) arrives in a later frame.
void run();

// The steps of a start that tools replaying a start without the rest also take: the rate-this-app
// question (with this edition's store identifier), the full-screen ad network's session (not in the
// Japanese edition), and the interstitial network (not in the Japanese edition) with the banner and
// interstitial service started on this edition's units and an interstitial preloaded.
void askForRating(dbManager& store);
void startFullscreenNetwork();
void startAdServices();

// The store made by the latest run (also in the shared state as "dbManager").
std::shared_ptr<dbManager> store();

}  // namespace startup
