// Many plays of one level, each from the same freshly entered scene: every run is played in a
// forked copy of the process, so each repeats exactly what a first entry of the game does
// (the physics world keeps traces of every run before it, the order of its contacts). The
// solver's workers and the level checks of the tests play their runs this way.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "LevelRun.h"

namespace levelrun {

class ForkedRuns {
 public:
  /// `runner` must have entered its level (and stay entered, untouched, while runs are made).
  explicit ForkedRuns(LevelRunner& runner) : runner_(runner) {}
  /// One run in a copy of the entered scene. Throws std::runtime_error when no process can be
  /// made or the run breaks a rule (taps out of order).
  RunResult run(const Solution& solution, const RunOptions& options) const;

 private:
  LevelRunner& runner_;
};

/// A run's result as JSON and back (what a forked run sends to its parent).
nlohmann::json resultJson(const RunResult& r);
RunResult resultOf(const nlohmann::json& j);

}  // namespace levelrun
