// The documents directory: bare names, whole reads, atomic writes, JSON that may be broken.
#include "engine/Storage.h"
#include "engine/System.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs a Storage against real files, with a private directory tree for each test under the
// system's temporary directory. The store's own directory sits one level below the tree's root, so
// a test can put files outside the store and still have them removed with the rest. Tests drive
// the store through its public calls, its observer and its step hook, then check the result with a
// plain directory listing that also shows dot files. SetUp leaves the store's directory uncreated,
// so a Storage must be constructed before writeRaw or listing is used.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() /
           ("inkhole-storage-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a tree left by an earlier run is cleared first;
    // removing a path that does not exist is no error.
    fs::remove_all(base);
    dir = base / "docs";
  }
  void TearDown() override { fs::remove_all(base); }

  // Goes past Storage, so no temporary is made and no observer told. Binary mode keeps the bytes
  // exactly as given.
  void writeRaw(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  // Directory iteration has no fixed order, hence the sort. It goes by byte value: dot files
  // first, then capitals, then small letters.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path base, dir;
};

TEST_F(StorageTest, WritesAndReadsWholeFilesAndTellsTheObserver) {
  Storage s(dir.string());
  ASSERT_TRUE(fs::is_directory(dir)) << "the directory is created when missing";
  std::vector<std::string> written;
  s.observer = [&](const std::string& name) { written.push_back(name); };

  EXPECT_FALSE(s.canOpen("options.json"));
  EXPECT_EQ(s.read("options.json"), std::nullopt);
  // The length is given because a plain literal would end at the NUL: 8 bytes up to the newline, 1
  // NUL and 6 letters make 15.
  const std::string content("{\"M\":1}\n\0binary", 15);
  ASSERT_TRUE(s.write("options.json", content));
  EXPECT_TRUE(s.canOpen("options.json"));
  EXPECT_EQ(s.read("options.json"), content);
  // Shorter than what it replaces, so any tail left of the old content would show in the read.
  ASSERT_TRUE(s.write("options.json", "short"));
  EXPECT_EQ(s.read("options.json"), "short");
  ASSERT_TRUE(s.copy("options.json", "options.json.bad"));
  EXPECT_EQ(s.read("options.json.bad"), "short");
  EXPECT_FALSE(s.copy("missing.json", "other.json"));
  // A copy is reported under its target name; the failed copy adds no entry.
  EXPECT_EQ(written, (std::vector<std::string>{"options.json", "options.json", "options.json.bad"}));
  EXPECT_EQ(listing(), (std::vector<std::string>{"options.json", "options.json.bad"}));
}

TEST_F(StorageTest, ACrashBeforeTheRenameLeavesTheOldContent) {
  Storage s(dir.string());
  ASSERT_TRUE(s.write("M1.json", "old"));
  int notified = 0;
  s.observer = [&](const std::string&) { ++notified; };
  s.simulateCrashBeforeRename = true;
  EXPECT_FALSE(s.write("M1.json", "new content that never lands"));
  EXPECT_EQ(notified, 0);
  EXPECT_FALSE(s.write("M2.json", "never there"));

  // After the "crash", a fresh start reads the old file and no trace of the new one.
  Storage again(dir.string());
  EXPECT_EQ(again.read("M1.json"), "old");
  EXPECT_FALSE(again.canOpen("M2.json"));
  for (const auto& name : listing())
    if (name != "M1.json") {
      EXPECT_EQ(name[0], '.') << "a leftover must not look like a save: " << name;
      // Without its leading dot the leftover's name must match no file either.
      EXPECT_EQ(again.read(name.substr(1)), std::nullopt);
    }
}

TEST_F(StorageTest, AWriteThatFailsAtAnyStepLeavesTheOldFileAndNoTemporaryAndSaysSo) {
  using Step = Storage::WriteStep;
  struct Case {
    Step step;
    // Only the directory sync comes after the rename, so its failure still counts as a successful
    // write: it returns true and the observer is told.
    bool lands;  // the new content is in place when this step fails
  } cases[] = {{Step::Create, false}, {Step::Write, false},  {Step::Flush, false},
               {Step::Close, false},  {Step::Rename, false}, {Step::SyncDirectory, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    fs::remove_all(dir);
    Storage s(dir.string());
    // Written before the observer and the hook are set, so both see the second write only.
    ASSERT_TRUE(s.write("M1.json", "old"));
    int notified = 0;
    s.observer = [&](const std::string&) { ++notified; };
    std::vector<Step> seen;
    // Returning false makes the step fail; returning true lets it go ahead.
    s.beforeStep = [&](Step step, const std::string& name) {
      EXPECT_EQ(name, "M1.json");
      seen.push_back(step);
      return step != c.step;
    };
    EXPECT_EQ(s.write("M1.json", "new"), c.lands);
    EXPECT_EQ(notified, c.lands ? 1 : 0);
    EXPECT_EQ(seen.back(), c.step) << "the steps after a failed one are not tried";
    EXPECT_EQ(s.read("M1.json"), c.lands ? "new" : "old");
    EXPECT_EQ(listing(), (std::vector<std::string>{"M1.json"}));
  }
  // Every step is offered to the hook, in order.
  Storage s(dir.string());
  std::vector<Step> seen;
  s.beforeStep = [&](Step step, const std::string&) {
    seen.push_back(step);
    return true;
  };
  ASSERT_TRUE(s.write("M2.json", "x"));
  EXPECT_EQ(seen, (std::vector<Step>{Step::Create, Step::Write, Step::Flush, Step::Close, Step::Rename,
                                     Step::SyncDirectory}));
}

// A temporary is a dot, the file's name, another dot and exactly six letters or digits. "short"
// has five, "toolong1" has eight, "ab-cd_" has six but with other characters, and M7.json is not
// in the list asked for.
TEST_F(StorageTest, StaleTemporariesOfTheNamedFilesAloneAreRemoved) {
  Storage s(dir.string());
  for (const char* name : {".M1.json.a1B2c3", ".M1.json.bad.ZZZZZZ", ".options.json.000000", "M1.json",
                           ".M1.json.short", ".M1.json.toolong1", ".M1.json.ab-cd_", ".M7.json.abcdef",
                           ".M1.jsonXabcdef", "keep.txt"})
    writeRaw(name, "x");
  // The name fits the pattern for M2.json, but it is a directory and must stay.
  fs::create_directories(dir / ".M2.json.dirdir");
  EXPECT_EQ(s.removeStaleTemporaries({"M1.json", "M1.json.bad", "options.json", "M2.json", "../x"}), 3);
  EXPECT_EQ(listing(), (std::vector<std::string>{".M1.json.ab-cd_", ".M1.json.short", ".M1.json.toolong1",
                                                 ".M1.jsonXabcdef", ".M2.json.dirdir", ".M7.json.abcdef",
                                                 "M1.json", "keep.txt"}));
  // What a crash before the rename leaves is exactly what goes.
  s.simulateCrashBeforeRename = true;
  EXPECT_FALSE(s.write("M2.json", "lost"));
  s.simulateCrashBeforeRename = false;
  EXPECT_EQ(s.removeStaleTemporaries({"M2.json"}), 1);
  // The eight entries kept above: the lost write's temporary is gone and M2.json never appeared.
  EXPECT_EQ(listing().size(), 8u);
}

TEST_F(StorageTest, NamesThatAreNotBareAreRefusedEverywhere) {
  Storage s(dir.string());
  // This file exists so that "./secret" is refused for its form, and copies from it fail because
  // of the target name alone.
  ASSERT_TRUE(s.write("secret", "inside"));
  fs::create_directories(base / "outside");
  std::ofstream(base / "outside.json") << "{}";
  for (const std::string name : {"", ".", "..", "/etc/passwd", "../outside.json", "sub/file.json",
                                 "..\\outside.json", "a\\b", "./secret"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(s.pathOf(name), "");
    EXPECT_FALSE(s.canOpen(name));
    EXPECT_EQ(s.read(name), std::nullopt);
    EXPECT_FALSE(s.write(name, "x"));
    EXPECT_FALSE(s.copy("secret", name));
    EXPECT_FALSE(s.copy(name, "copy"));
    std::string error;
    EXPECT_EQ(s.readJson(name, &error), std::nullopt);
    EXPECT_NE(error, "");
  }
  std::string outside;
  // "../outside.json" would lead here from the store's directory, so unchanged content shows that
  // no write or copy got through.
  std::getline(std::ifstream(base / "outside.json"), outside);
  EXPECT_EQ(outside, "{}");
  EXPECT_EQ(listing(), (std::vector<std::string>{"secret"}));
}

TEST_F(StorageTest, ReadJsonReportsWhyAFileCannotBeUsed) {
  Storage s(dir.string());
  writeRaw("empty.json", "");
  writeRaw("broken.json", "{\"M\": 1, ");
  writeRaw("binary.json", std::string("\xff\xfe\0\x01", 4));
  writeRaw("good.json", "{\"M\": 1, \"S\": 0}");
  // The 16 bytes before the NUL are a complete document, so a reader that stopped there would
  // wrongly accept the file.
  writeRaw("nul.json", std::string("{\"M\": 1, \"S\": 0}\0garbage", 24));
  writeRaw("nul-inside.json", std::string("{\"M\": 1,\0 \"S\": 0}", 17));
  struct Case {
    const char* name;
    const char* reason;  // a word the reason must hold; null when it reads fine
  };
  for (const Case& c : {Case{"missing.json", "missing"}, Case{"empty.json", "empty"},
                        Case{"broken.json", "JSON"}, Case{"binary.json", "JSON"},
                        Case{"nul.json", "NUL"}, Case{"nul-inside.json", "NUL"},
                        Case{"good.json", nullptr}}) {
    SCOPED_TRACE(c.name);
    // Filled beforehand, so the good file's case proves that success clears the text.
    std::string error = "untouched";
    auto value = s.readJson(c.name, &error);
    if (c.reason) {
      EXPECT_EQ(value, std::nullopt);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_EQ(s.readJson(c.name), std::nullopt);  // without an error slot too
    } else {
      ASSERT_TRUE(value);
      EXPECT_EQ((*value)["M"], 1);
      EXPECT_EQ(error, "");
    }
  }
  ASSERT_TRUE(s.writeJson("out.json", {{"LC", 3}, {"name", "ünïcode"}}));
  EXPECT_EQ((*s.readJson("out.json"))["name"], "ünïcode");
  EXPECT_FALSE(s.writeJson("bad.json", std::string("\xff\xfe")));  // not UTF-8: refused, no throw
  EXPECT_FALSE(s.canOpen("bad.json"));
}

// The environment belongs to the whole process, so both variables are put back at the end. The
// checks are all EXPECT, which carries on after a failure and so still reaches that point.
TEST_F(StorageTest, TheDefaultDirectoryFollowsXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied because setenv may invalidate what getenv returned; the old pointers then serve only to
  // tell set from unset.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  ::setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
  EXPECT_EQ(Storage("", "inkhole").dir(), (base / "xdg" / "inkhole").string());
  EXPECT_TRUE(fs::is_directory(base / "xdg" / "inkhole"));

  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", (base / "home").c_str(), 1);
  EXPECT_EQ(Storage("", "other").dir(), (base / "home" / ".local" / "share" / "other").string());
  EXPECT_TRUE(fs::is_directory(base / "home" / ".local" / "share" / "other"));

  // The game names its folder; a name that is not a bare one never reaches outside it.
  for (const char* bad : {"", "..", "../up", "a/b"}) {
    const size_t problems = loggedProblems().size();
    // The folder falls back to "app", with one problem logged for each refused name.
    EXPECT_EQ(Storage("", bad).dir(), (base / "home" / ".local" / "share" / "app").string()) << bad;
    EXPECT_EQ(loggedProblems().size(), problems + 1) << bad;
  }

  // No else is needed here, as the variable is already unset by now; HOME was set above and does
  // need one.
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
}  // namespace engine
