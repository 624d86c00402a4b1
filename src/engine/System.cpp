// The system services: status bar, browser, suspend event, whole-seconds clock, logging.
#include "engine/System.h"

#include <cctype>
#include <chrono>
#include <cstdio>

#include <SDL.h>

namespace engine {

int64_t WallClock::nowSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void System::hideStatusBar() {}  // a desktop window has no status bar

bool System::openURL(const std::string& url) {
  // Only web addresses: anything else (file:, javascript:, a bare command) is refused.
  auto startsWith = [&](const char* prefix) {
    std::string p(prefix);
    if (url.size() <= p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) {
    logWarning("system: refused to open \"" + url + "\" (not an http or https address)");
    return false;
  }
  openedURLs.push_back(url);
  if (!openForReal) return true;
  if (SDL_OpenURL(url.c_str()) != 0) {
    logWarning(std::string("system: cannot open ") + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

int System::addListener(Listener listener, std::weak_ptr<void> owner) {
  // A weak_ptr that never pointed anywhere means "no owner"; one that did can expire.
  bool hasOwner = owner.owner_before(std::weak_ptr<void>{}) || std::weak_ptr<void>{}.owner_before(owner);
  int id = nextId_++;
  listeners_.push_back({id, std::move(listener), std::move(owner), hasOwner});
  return id;
}

void System::removeListener(int id) {
  for (auto& e : listeners_)
    if (e.id == id) e.fn = nullptr;
}

void System::dispatch(SystemEventType type) {
  // Listeners added during dispatch wait for the next event; removed ones are skipped.
  size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!listeners_[i].fn) continue;
    if (listeners_[i].hasOwner && listeners_[i].owner.expired()) {
      listeners_[i].fn = nullptr;
      continue;
    }
    Listener fn = listeners_[i].fn;  // a copy: the listener may remove itself
    fn(type);
  }
  std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
}

namespace {
std::string& logName() {
  static std::string name;
  return name;
}

void emit(const char* level, const std::string& message) {
  if (logName().empty())
    std::fprintf(stderr, "%s: %s\n", level, message.c_str());
  else
    std::fprintf(stderr, "%s %s: %s\n", logName().c_str(), level, message.c_str());
}
}  // namespace

void setLogName(const std::string& name) { logName() = name; }

std::vector<std::string>& loggedProblems() {
  static std::vector<std::string> problems;
  return problems;
}

void logInfo(const std::string& message) { emit("info", message); }

void logWarning(const std::string& message) {
  emit("warning", message);
  loggedProblems().push_back("warning: " + message);
}

void logError(const std::string& message) {
  emit("error", message);
  loggedProblems().push_back("error: " + message);
}

}  // namespace engine
