// The event trace: one JSON object per line, {"frame": N, "event": "...", ...fields}.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Writes to the file given by --trace; does nothing when none is open. Tests may read
/// the lines back with lines().
class Trace {
 public:
  Trace() = default;
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  ~Trace() { close(); }
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  void close();
  /// Record an event; `fields` (an object) is merged into the line.
  void event(const std::string& name, const nlohmann::json& fields = nlohmann::json::object());
  void setFrame(long frame) { frame_ = frame; }
  /// Keep lines in memory too (tests).
  bool keepInMemory = false;
  const std::vector<nlohmann::json>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  FILE* file_ = nullptr;
  long frame_ = 0;
  std::vector<nlohmann::json> lines_;
};

}  // namespace engine
