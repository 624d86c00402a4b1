// The system services: status bar, browser, suspend event, whole-seconds clock, logging.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The clock in whole seconds. The real one reads the wall clock; tests set theirs.
class SecondsClock {
 public:
  virtual ~SecondsClock() = default;
  virtual int64_t nowSeconds() const = 0;
};

class WallClock : public SecondsClock {
 public:
  int64_t nowSeconds() const override;
};

/// A clock the test moves by hand.
class ManualClock : public SecondsClock {
 public:
  int64_t nowSeconds() const override { return seconds; }
  int64_t seconds = 1000;
};

enum class SystemEventType { ApplicationSuspend, ApplicationResume };

class System {
 public:
  using Listener = std::function<void(SystemEventType)>;

  void hideStatusBar();  ///< no-op on the desktop
  /// Open a web address in the system browser. Only http and https addresses are opened.
  bool openURL(const std::string& url);
  std::vector<std::string> openedURLs;  ///< every address asked for (for tests and traces)
  bool openForReal = true;              ///< false in headless runs: record only

  int addListener(Listener listener, std::weak_ptr<void> owner = {});
  void removeListener(int id);
  /// Deliver an event to the listeners (the runtime calls this; tests may too).
  void dispatch(SystemEventType type);

  void setClock(std::shared_ptr<SecondsClock> clock) { clock_ = std::move(clock); }
  SecondsClock& clock() { return *clock_; }

 private:
  struct Entry {
    int id;
    Listener fn;
    std::weak_ptr<void> owner;
    bool hasOwner;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  std::shared_ptr<SecondsClock> clock_ = std::make_shared<WallClock>();
};

/// Logging to stderr (and kept in memory for tests).
/// The name that starts every log line ("<name> warning: ..."); the game sets it at
/// start-up. Empty: lines start with the level alone.
void setLogName(const std::string& name);
void logInfo(const std::string& message);
void logWarning(const std::string& message);
void logError(const std::string& message);
/// Every warning and error logged so far in this process (for tests).
std::vector<std::string>& loggedProblems();

}  // namespace engine
