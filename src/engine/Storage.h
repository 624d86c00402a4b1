// The documents directory: whole-file reads and atomic whole-file writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Files are named by bare names ("options.json"); a name with a path separator or
/// "..", or an empty one, is refused. Writes go to a temporary file in the same
/// directory (".<name>.XXXXXX"), are flushed, then renamed over the old file, so a file
/// always holds its old or its new content whole.
class Storage {
 public:
  /// The steps of one write, in order.
  enum class WriteStep { Create, Write, Flush, Close, Rename, SyncDirectory };

  /// `dir` empty: $XDG_DATA_HOME/<folder>, else ~/.local/share/<folder> (the game names its
  /// folder; an empty or non-bare name is refused with a warning and "app" used instead).
  /// Created if missing.
  explicit Storage(const std::string& dir, const std::string& folder = "");

  const std::string& dir() const { return dir_; }
  std::string pathOf(const std::string& name) const;

  bool canOpen(const std::string& name) const;  ///< exists and opens for reading
  std::optional<std::string> read(const std::string& name) const;
  /// True only once the new content is on disk under `name`; on false the old file is
  /// untouched and no temporary file is left.
  bool write(const std::string& name, const std::string& content);
  /// Copy the file's current content to another bare name (e.g. "M1.json.bad"), as write().
  bool copy(const std::string& from, const std::string& to);

  /// Read and decode; nullopt (with the reason in *error) when it cannot. A text holding a
  /// NUL byte is not JSON (a decoder would stop there and drop the rest).
  std::optional<nlohmann::json> readJson(const std::string& name, std::string* error = nullptr) const;
  bool writeJson(const std::string& name, const nlohmann::json& value);

  /// Remove the temporary files a write of one of `names` left behind when the process
  /// died in the middle of it. Returns how many were removed.
  int removeStaleTemporaries(const std::vector<std::string>& names);

  /// Test hook: when set, write() stops after the temporary file is written and before the
  /// rename, as a crash there would, and returns false.
  bool simulateCrashBeforeRename = false;
  /// Test hook, called before each step of a write with the file's name; returning false
  /// makes that step fail as a full disk would (the hook may also end the process there).
  std::function<bool(WriteStep, const std::string&)> beforeStep;
  /// Called after every successful write with the file's name (the runtime traces it).
  std::function<void(const std::string&)> observer;

 private:
  std::string dir_;
};

}  // namespace engine
