// System services: web addresses, suspend listeners with owners, clocks, logging.
#include "engine/System.h"

#include <ctime>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemTest, OnlyWebAddressesAreOpened) {
  System system;
  // With openForReal off an accepted address is still recorded in openedURLs, which the last check
  // reads.
  system.openForReal = false;
  struct Case {
    const char* url;
    bool opened;
  };
  for (const Case& c : {Case{"http://example.com/game", true}, Case{"https://example.com", true},
                        Case{"HTTPS://EXAMPLE.COM", true}, Case{"file:///etc/passwd", false},
                        Case{"javascript:alert(1)", false}, Case{"ftp://example.com", false},
                        Case{"http:/", false}, Case{"http://", false}, Case{"", false},
                        Case{"xdg-open; rm -rf ~", false}}) {
    EXPECT_EQ(system.openURL(c.url), c.opened) << c.url;
  }
  // Refused addresses leave no entry, and accepted ones keep their order and their spelling,
  // capitals included.
  EXPECT_EQ(system.openedURLs, (std::vector<std::string>{"http://example.com/game", "https://example.com",
                                                         "HTTPS://EXAMPLE.COM"}));
}

TEST(SystemTest, ListenersHearEventsUntilRemovedOrTheirOwnerIsGone) {
  System system;
  std::vector<std::string> heard;
  auto owner = std::make_shared<int>(0);
  auto pair = [&](const char* who) {
    // `who` is captured by copy because the parameter is gone by the time the listener runs.
    return [&heard, who](SystemEventType t) {
      heard.push_back(std::string(who) + (t == SystemEventType::ApplicationSuspend ? " suspend" : " resume"));
    };
  };
  system.addListener(pair("free"));
  int owned = system.addListener(pair("owned"), owner);
  int removed = system.addListener(pair("removed"));
  system.removeListener(removed);
  system.dispatch(SystemEventType::ApplicationSuspend);
  // Drops the last reference the test holds. "owned resume" must not follow, so the listener list
  // may not keep the owner alive.
  owner.reset();
  system.dispatch(SystemEventType::ApplicationResume);
  system.removeListener(owned);  // already gone: harmless
  EXPECT_EQ(heard, (std::vector<std::string>{"free suspend", "owned suspend", "free resume"}));
}

TEST(SystemTest, AListenerMayRemoveItselfOrAddAnotherWhileHearing) {
  System system;
  std::vector<int> heard;
  // Declared before the lambda and captured by reference, since the id is known only once
  // addListener has returned.
  int self = 0;
  self = system.addListener([&](SystemEventType) {
    heard.push_back(1);
    system.removeListener(self);
    system.addListener([&](SystemEventType) { heard.push_back(2); });
  });
  system.addListener([&](SystemEventType) { heard.push_back(3); });
  system.dispatch(SystemEventType::ApplicationSuspend);
  system.dispatch(SystemEventType::ApplicationSuspend);
  // The first dispatch gives 1, 3: the listener added during it has to wait. The second gives 3,
  // 2: the first listener is gone and the new one stands last.
  EXPECT_EQ(heard, (std::vector<int>{1, 3, 3, 2}));
}

TEST(SystemTest, ClocksGiveWholeSeconds) {
  System system;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // The two clocks are read at different moments, so a second may tick over between them.
  EXPECT_NEAR(static_cast<double>(system.clock().nowSeconds()), static_cast<double>(now), 2);
  auto manual = std::make_shared<ManualClock>();
  system.setClock(manual);
  // Set after setClock, so the system has to read the shared clock at each call and not keep a
  // value from before.
  manual->seconds = 4242;
  EXPECT_EQ(system.clock().nowSeconds(), 4242);
}

TEST(SystemTest, WarningsAndErrorsAreKeptButInfoIsNot) {
  // The list outlives a single test, so entries are counted and indexed from its size at the
  // start.
  const size_t before = loggedProblems().size();
  logInfo("just saying");
  logWarning("file M1.json unreadable");
  logError("bad shape");
  // An ASSERT, because the lines below index the two new entries.
  ASSERT_EQ(loggedProblems().size(), before + 2);
  EXPECT_NE(loggedProblems()[before].find("M1.json"), std::string::npos);
  EXPECT_NE(loggedProblems()[before + 1].find("bad shape"), std::string::npos);
}

}  // namespace
}  // namespace engine
