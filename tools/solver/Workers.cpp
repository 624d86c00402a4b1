/*
 * Brings the workers' results back to the parent as one JSON object per line. A worker sends with
 * writeLine; collect polls the pipes in a single thread, so the callbacks can change the caller's
 * variables without locks. When it returns, the workers are reaped and the Workers object is
 * empty.
 */
#include "Workers.h"

#include <functional>

namespace solver {

void collect(Workers& w, const std::function<bool(const std::string&)>& onLine, Clock::time_point until) {
  std::vector<std::string> partial(w.pipes.size());
  size_t open = w.pipes.size();
  bool stop = false;
  while (open > 0 && !stop) {
    std::vector<pollfd> fds;
    std::vector<size_t> which;
    for (size_t k = 0; k < w.pipes.size(); ++k)
      if (w.pipes[k]) {
        fds.push_back({fileno(w.pipes[k]), POLLIN, 0});
        which.push_back(k);
      }
    // With a deadline the poll wakes every 200 ms, so the check below runs even while the workers
    // are silent.
    const int timeout = until == Clock::time_point::max() ? 1000 : 200;
    if (poll(fds.data(), fds.size(), timeout) < 0) break;
    for (size_t i = 0; i < fds.size() && !stop; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const size_t k = which[i];
      char buf[65536];
      // Reads past the FILE's own buffer, where poll could not see waiting bytes.
      const ssize_t got = read(fds[i].fd, buf, sizeof buf);
      if (got <= 0) {
        std::fclose(w.pipes[k]);
        w.pipes[k] = nullptr;
        --open;
        continue;
      }
      partial[k].append(buf, static_cast<size_t>(got));
      // A read may hold several lines or end inside one; the unfinished tail stays in `partial`
      // for the next read.
      for (size_t nl; !stop && (nl = partial[k].find('\n')) != std::string::npos;) {
        std::string line = partial[k].substr(0, nl);
        partial[k].erase(0, nl + 1);
        if (!onLine(line)) stop = true;
      }
    }
    if (until != Clock::time_point::max() && Clock::now() > until + std::chrono::seconds(2)) stop = true;
  }
  // Signalled before waiting, or a worker still in its loop would hold up waitpid.
  for (pid_t pid : w.pids) kill(pid, SIGTERM);
  for (pid_t pid : w.pids) waitpid(pid, nullptr, 0);
  for (FILE* f : w.pipes)
    if (f) std::fclose(f);
  w.pipes.clear();
  w.pids.clear();
}

void writeLine(FILE* out, const nlohmann::json& j) {
  // dump() escapes line breaks inside strings, so the newline added here is the only one.
  std::fputs((j.dump() + "\n").c_str(), out);
  std::fflush(out);
}

}  // namespace solver
