// The documents directory: whole-file reads and atomic whole-file writes.
#include "engine/Storage.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/System.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A bare file name: no separator, no parent reference, not empty, not "." or "..".
bool isBareName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  if (name.find("..") != std::string::npos) return false;
  // A std::string can hold a NUL, but the C calls that take the path stop there, so the file
  // opened would not be the one named.
  if (name.find('\0') != std::string::npos) return false;
  return true;
}

std::string defaultDir(std::string game) {
  if (!isBareName(game)) {
    logWarning("the documents folder's name \"" + game + "\" is not a bare name; using \"app\"");
    game = "app";
  }
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset. The order is XDG_DATA_HOME, then HOME, then
  // the current directory.
  if (xdg && *xdg) return (fs::path(xdg) / game).string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / game).string();
  return (fs::current_path() / game).string();
}

// The name of a write's temporary file, before mkstemp's six characters.
std::string temporaryPrefix(const std::string& name) { return "." + name + "."; }

// Writes the whole buffer to fd, retrying short writes.
bool writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // Interrupted before anything was written, so the same bytes are tried again. After a short
      // write, say 4 of 10 bytes, the loop goes on with the remaining 6.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

Storage::Storage(const std::string& dir, const std::string& folder)
    : dir_(dir.empty() ? defaultDir(folder) : dir) {
  std::error_code ec;
  // A directory that exists already is no error. A failure is only logged here; later writes then
  // fail when they create their temporary file.
  fs::create_directories(dir_, ec);
  if (ec) logWarning("storage: cannot create documents directory " + dir_ + ": " + ec.message());
}

std::string Storage::pathOf(const std::string& name) const {
  // The empty path is the sign of a refused name; canOpen, read and write test for it before they
  // touch the disk.
  if (!isBareName(name)) return {};
  return (fs::path(dir_) / name).string();
}

bool Storage::canOpen(const std::string& name) const {
  std::string path = pathOf(name);
  if (path.empty()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

std::optional<std::string> Storage::read(const std::string& name) const {
  std::string path = pathOf(name);
  if (path.empty()) {
    logWarning("storage: refused file name \"" + name + "\"");
    return std::nullopt;
  }
  std::error_code ec;
  // A missing file, or a directory of that name, gives nullopt without a log line; only a refused
  // name is logged.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file sets the fail bit on out, not on in. Only in is tested below, so an empty file
  // reads as an empty string rather than as a failure.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

// Writes and flushes a temporary file, then renames it over the target. Until the rename succeeds
// the old content stays untouched, so a failure at an earlier step costs only the new content. The
// observer is called only after the file has been replaced.
bool Storage::write(const std::string& name, const std::string& content) {
  std::string path = pathOf(name);
  if (path.empty()) {
    logWarning("storage: refused file name \"" + name + "\"");
    return false;
  }
  // A step the test hook refuses fails as a full disk would.
  auto allowed = [&](WriteStep step) {
    if (!beforeStep || beforeStep(step, name)) return true;
    errno = ENOSPC;
    return false;
  };
  // The temporary file lives in the same directory so the rename stays on one file system.
  std::string tmpl = (fs::path(dir_) / temporaryPrefix(name)).string() + "XXXXXX";
  // mkstemp replaces the six X characters in place, so it needs a writable buffer ending in NUL.
  // For "save.json" the result looks like ".save.json.aB3x9Z".
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  int fd = allowed(WriteStep::Create) ? ::mkstemp(buf.data()) : -1;
  if (fd < 0) {
    logWarning("storage: cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  std::string tmp(buf.data());
  ::fchmod(fd, 0644);
  bool ok = allowed(WriteStep::Write) && writeAll(fd, content);
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // pointing at incomplete content. After a failed step the && chain skips the rest.
  ok = ok && allowed(WriteStep::Flush) && ::fsync(fd) == 0;
  ok = ok && allowed(WriteStep::Close);
  // Saved because close may change errno. The descriptor is closed even after a failed step, and a
  // close error is reported only if nothing failed before it.
  int err = errno;
  if (::close(fd) != 0) {
    if (ok) err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    logWarning("storage: cannot write " + path + ": " + std::strerror(err));
    return false;
  }
  if (simulateCrashBeforeRename) return false;  // the temporary file stays, as after a crash
  if (!allowed(WriteStep::Rename) || ::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    logWarning("storage: cannot replace " + path + ": " + std::strerror(err));
    return false;
  }
  // Make the rename itself durable. The new content is in place already, whatever this says.
  if (allowed(WriteStep::SyncDirectory)) {
    int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  if (observer) observer(name);
  return true;
}

// Call this only while no write is in progress in the directory: a temporary file still in use has
// the same form of name as one left behind. If the directory cannot be opened the loop does not
// run and the result is 0.
int Storage::removeStaleTemporaries(const std::vector<std::string>& names) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    std::string file = entry.path().filename().string();
    for (const auto& name : names) {
      if (!isBareName(name)) continue;
      std::string prefix = temporaryPrefix(name);
      // mkstemp's six letters or digits after the prefix, nothing else.
      if (file.size() != prefix.size() + 6 || file.compare(0, prefix.size(), prefix) != 0) continue;
      if (!std::all_of(file.begin() + prefix.size(), file.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; }))
        continue;
      std::error_code rc;
      if (!entry.is_regular_file(rc)) continue;
      if (fs::remove(entry.path(), rc)) {
        ++removed;
        logWarning("storage: removed " + file + ", left by a write that never finished");
      }
    }
  }
  return removed;
}

// The source is read whole before the write starts, so an unreadable source leaves the destination
// as it was.
bool Storage::copy(const std::string& from, const std::string& to) {
  auto content = read(from);
  if (!content) return false;
  return write(to, *content);
}

std::optional<nlohmann::json> Storage::readJson(const std::string& name, std::string* error) const {
  auto fail = [&](const std::string& why) -> std::optional<nlohmann::json> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Tested here as well as in read, so that the caller gets its own reason for a refused name
  // instead of "missing or unreadable".
  if (!isBareName(name)) return fail("refused file name \"" + name + "\"");
  auto content = read(name);
  if (!content) return fail(name + ": missing or unreadable");
  if (content->empty()) return fail(name + ": empty file");
  if (content->find('\0') != std::string::npos) return fail(name + ": holds a NUL byte, not valid JSON");
  nlohmann::json value = nlohmann::json::parse(*content, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a parse error comes back as a discarded value. A file holding just null
  // is valid and returns a JSON null, which differs from nullopt.
  if (value.is_discarded()) return fail(name + ": not valid JSON");
  if (error) error->clear();
  return value;
}

bool Storage::writeJson(const std::string& name, const nlohmann::json& value) {
  std::string text;
  try {
    // Encoded in full before the file is touched, so a value that cannot be encoded leaves the
    // stored file unchanged.
    text = value.dump();
  } catch (const nlohmann::json::exception& e) {  // invalid UTF-8 in a string
    logWarning("storage: cannot encode " + name + ": " + e.what());
    return false;
  }
  return write(name, text);
}

}  // namespace engine
