// The solver's worker processes: the game runs one runtime per process, so every worker is a
// process of its own, and its results come back to the parent as lines of JSON.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace solver {

using Clock = std::chrono::steady_clock;

struct Workers {
  std::vector<pid_t> pids;
  std::vector<FILE*> pipes;
};

/// Forks n workers; worker k runs body(k, out) and its lines come back to the parent.
template <class Body>
Workers spawn(int n, Body body) {
  Workers w;
  std::fflush(stdout);
  for (int k = 0; k < n; ++k) {
    int fd[2];
    if (pipe(fd) != 0) throw std::runtime_error("no pipe for a worker");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("no worker process");
    if (pid == 0) {
      close(fd[0]);
      for (FILE* f : w.pipes) std::fclose(f);
      FILE* out = fdopen(fd[1], "w");
      int status = 0;
      try {
        body(k, out);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "solver worker %d: %s\n", k, e.what());
        status = 1;
      }
      std::fflush(out);
      _exit(status);
    }
    close(fd[1]);
    w.pids.push_back(pid);
    w.pipes.push_back(fdopen(fd[0], "r"));
  }
  return w;
}

/// Reads the workers' lines as they come until all have ended (or `until` has passed by two
/// seconds); `onLine` returns false to stop them all. The workers are then ended and reaped.
void collect(Workers& w, const std::function<bool(const std::string&)>& onLine,
             Clock::time_point until = Clock::time_point::max());

/// One line of JSON to the parent.
void writeLine(FILE* out, const nlohmann::json& j);

}  // namespace solver
