#pragma once
#include <string>

class dbManager;

struct StartupBenchOptions {
  std::string device;   // the device profile both windows take their size from
  std::string data;     // a played save's folder to start on as well; empty: one made here
  std::string game;     // the game to start; empty: brindosa beside this program
  std::string compare;  // another build of the game, started in the same rounds; empty: none
  int rounds = 10;
};

// bench_window --startup: see startup_bench.cpp.
int runStartupBench(const StartupBenchOptions& options);

// Fills a save with nine days played, the coach marks seen and twelve toppings owned (day 10:
// five customers at a time).
void playNineDays(dbManager& store);
