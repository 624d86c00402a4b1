/*
 * Plays a run in a forked child and carries its result back to the parent as JSON text over a
 * pipe. The child writes either a result object or an object with the key "error"; the parent
 * looks for that key, then throws its message or rebuilds the result. The child changes only its
 * own copy of memory, so the parent's entered scene stays as it was for the next run.
 */
#include "ForkedRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace levelrun {

using nlohmann::json;

json resultJson(const RunResult& r) {
  json taps = json::array(), marks = json::array(), path = json::array();
  for (const Tap& t : r.taps) taps.push_back({t.frame, t.x, t.y});
  for (const Mark& m : r.marks) marks.push_back({m.frame, m.event, m.at.x, m.at.y, m.what});
  for (const engine::Vec2& p : r.path) path.push_back({p.x, p.y});
  return {{"shown", r.shown},     {"captured", r.captured}, {"stars", r.stars},   {"taken", r.starTaken},
          {"frames", r.frames},   {"closest", r.closestToStar}, {"hole", r.closestToHole}, {"taps", taps},
          {"marks", marks},       {"path", path}};
}

// Keys and the order inside each array must match resultJson. A missing key throws, except "path",
// which then reads as empty.
RunResult resultOf(const json& j) {
  RunResult r;
  r.shown = j.at("shown");
  r.captured = j.at("captured");
  r.stars = j.at("stars");
  r.starTaken = j.at("taken").get<std::array<bool, 3>>();
  r.frames = j.at("frames");
  r.closestToStar = j.at("closest").get<std::array<float, 3>>();
  r.closestToHole = j.at("hole");
  for (const auto& t : j.at("taps")) r.taps.push_back({t[0].get<int>(), t[1].get<float>(), t[2].get<float>()});
  for (const auto& m : j.at("marks"))
    r.marks.push_back({m[0].get<int>(), m[1].get<std::string>(), {m[2].get<float>(), m[3].get<float>()},
                       m.size() > 4 ? m[4].get<std::string>() : std::string()});
  for (const auto& p : j.value("path", json::array())) r.path.push_back({p[0].get<float>(), p[1].get<float>()});
  return r;
}

RunResult ForkedRuns::run(const Solution& s, const RunOptions& o) const {
  int fd[2];
  if (pipe(fd) != 0) throw std::runtime_error("no pipe for a run");
  const pid_t pid = fork();
  if (pid < 0) {
    close(fd[0]);
    close(fd[1]);
    throw std::runtime_error("no process for a run");
  }
  if (pid == 0) {
    close(fd[0]);
    std::string text;
    try {
      text = resultJson(runner_.playEntered(s, o)).dump();
    } catch (const std::exception& e) {
      text = json{{"error", e.what()}}.dump();
    }
    // write may take only part of the text, so each round goes on after the bytes already sent.
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = write(fd[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    // _exit skips the exit handlers and static destructors that the child copied from the parent.
    _exit(0);
  }
  // While the parent holds its own write end open, read never reports the end of the text.
  close(fd[1]);
  std::string text;
  char buf[65536];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(fd[0]);
  // Waiting comes after reading: a child whose text overfills the pipe blocks in write until
  // somebody reads.
  waitpid(pid, nullptr, 0);
  if (text.empty()) throw std::runtime_error(runner_.sceneName() + ": a run ended without a result");
  const json j = json::parse(text);
  if (j.contains("error")) throw std::runtime_error(j["error"].get<std::string>());
  return resultOf(j);
}

}  // namespace levelrun
