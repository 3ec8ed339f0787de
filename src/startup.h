#pragma once
// The start of a run: configuration, the store and the services the whole run shares, the saved
// settings applied, the date of this start, and then the first scene. It runs once per launch,
// after the platform has applied the display content configuration (config::contentFor).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

class dbManager;

namespace startup {

// What a run that replays the game (the play bot) fixes in an otherwise ordinary start: the
// random seed (else the clock's whole seconds) and the folder of the saved game (else the
// documents folder).
struct Options {
  std::optional<uint64_t> seed;
  std::filesystem::path storeFolder;
};

// Runs the start-up steps in order. When the last run was on another day the date comes from the
// time service: `run` returns while that request is out, and the first scene opens when its
// answer (or its failure, at the latest after the request time-out) arrives in a later frame.
void run(const Options& options = {});

// Steps of a start that can also be taken on their own: the rate-this-app
// question (with this edition's store identifier), the full-screen ad network's session (not in the
// Japanese edition), and the interstitial network (not in the Japanese edition) with the banner and
// interstitial service started on this edition's units and an interstitial preloaded.
void askForRating(dbManager& store);
void startFullscreenNetwork();
void startAdServices();

// What a start leaves in the shared state besides the store and the social-network object: the
// game-network sign-in's answer (iOS only), the game network once signed in, and this start's date.
inline constexpr char kIsGCLogin[] = "isGCLogin";
inline constexpr char kGameNetwork[] = "gameNetwork";
inline constexpr char kCurrentDt[] = "currentDt";

// The store made by the latest run (also the shared one, dbManager::shared()).
std::shared_ptr<dbManager> store();

}  // namespace startup
