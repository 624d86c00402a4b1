// The event trace: one JSON object per line.
#include "engine/Trace.h"

#include <cstdio>

#include "engine/System.h"

namespace engine {

// Any trace still open is closed first, and mode "w" empties an existing file, so opening the same
// path again starts over. On failure file_ stays null and isOpen() is false.
bool Trace::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    logError("cannot open the trace file " + path);
    return false;
  }
  return true;
}

void Trace::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void Trace::event(const std::string& name, const nlohmann::json& fields) {
  if (!file_ && !keepInMemory) return;
  nlohmann::json line = nlohmann::json::object();
  line["frame"] = frame_;
  line["event"] = name;
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  if (file_) {
    std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);  // a crash keeps every line before it
  }
  if (keepInMemory) lines_.push_back(std::move(line));
}

}  // namespace engine
