// The solver's commands, one file each; the command line is in main.cpp.
#pragma once

#include <map>
#include <string>

#include "Player.h"

namespace solver {

/// The command line's key=value words (a bare word is key=1).
struct Options {
  std::map<std::string, std::string> o;
  int integer(const std::string& k, int d) const { return o.count(k) ? std::stoi(o.at(k)) : d; }
  double real(const std::string& k, double d) const { return o.count(k) ? std::stod(o.at(k)) : d; }
  std::string text(const std::string& k, const std::string& d) const { return o.count(k) ? o.at(k) : d; }
  bool has(const std::string& k) const { return o.count(k) != 0; }
};

constexpr float kJitter = 3;  ///< units a finger may be off, for the search and the jitter check

/// Searches a winning solution and writes it to `out` (or only prints it for "-").
int searchCommand(const Level& level, const std::string& out, const Options& opt, int workers);
/// How many random single lines win.
int surveyCommand(const Level& level, const Options& opt, int workers);
/// The share of jittered copies of the solution in `file` that win with three stars.
int jitterCommand(const Level& level, const std::string& file, const Options& opt, int workers);
/// The share that wins with three stars when the strokes of `file` are drawn as a mouse
/// drags them, per screen scale.
int dragCommand(const Level& level, const std::string& file, int workers);
/// The level checks and figures of the given levels (world 0: every world; level 0: every
/// level of the world), one level per worker process, printed as a table.
int checksCommand(int world, int level, const std::string& file, const Options& opt, int workers);

}  // namespace solver
