// The frame-timing tour (tools/windowtour) still goes where it says: played headless on save
// files that open every world, it shows every screen it names and wins the levels it plays,
// so a moved button or a changed solution shows here and not as a tour that quietly times
// the wrong screens.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(WindowTour, ShowsEveryScreenItNamesAndWinsTheLevelsItPlays) {
  apptest::TempDir dir("tour");
  const fs::path source = INKHOLE_SOURCE_DIR;
  const auto made = apptest::runProgram(
      {"/bin/sh", "-c",
       "python3 \"$0\" \"$1\" > tour.input", (source / "tools/windowtour/make_tour.py").string(),
       (source / "data/solutions").string()},
      dir.path);
  ASSERT_EQ(made.status, 0) << made.err;
  const fs::path docs = dir.path / "docs";
  fs::create_directories(docs);
  json passed = json::array();
  for (int k = 0; k < 25; ++k) passed.push_back({{"P", 20000}, {"PN", 1}, {"S", 3}});
  for (int w = 1; w <= 3; ++w) std::ofstream(docs / ("M" + std::to_string(w) + ".json")) << passed.dump();

  const auto ran = apptest::runProgram({INKHOLE_GAME_BINARY, "--headless", "--input", "tour.input",
                                        "--data-dir", docs.string(), "--trace", "trace.jsonl"},
                                       dir.path);
  ASSERT_EQ(ran.status, 0) << ran.err;
  std::set<std::string> shown;
  std::map<std::string, int> wins;
  std::ifstream in(dir.path / "trace.jsonl");
  for (std::string line; std::getline(in, line);) {
    const json e = json::parse(line);
    if (e["event"] == "scene" && e["call"] == "show" && e.value("phase", "") == "did")
      shown.insert(e["scene"].get<std::string>());
    if (e["event"] == "win" && e["stars"] == 3) ++wins[e["scene"].get<std::string>()];
  }
  for (const char* scene : {"splash", "menu", "options", "linecolor", "mundos", "mundo1", "mundo3", "mundo4",
                            "loadscene", "mundo1.lvls.lvl1", "mundo1.lvls.lvl2", "mundo1.lvls.lvl3",
                            "mundo3.lvls.lvl1", "mundo3.lvls.lvl2", "mundo4.lvls.lvl1"})
    EXPECT_TRUE(shown.count(scene)) << scene << " never shown";
  for (const char* level : {"mundo1.lvls.lvl1", "mundo1.lvls.lvl2", "mundo3.lvls.lvl1", "mundo4.lvls.lvl1"})
    EXPECT_EQ(wins[level], 1) << level << " not won with three stars";
}

}  // namespace
