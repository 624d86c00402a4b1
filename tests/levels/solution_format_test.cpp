// The stored solution's form: strokes and taps read back as written, the tap rules (first
// tap from frame 2, each later one at least 2 frames after the previous release), and bad
// files refused with what is wrong.
#include <gtest/gtest.h>

#include "Solution.h"

namespace {

TEST(SolutionFormat, ReadsWhatItWritesWithTapsAndWithout) {
  levelrun::Solution s;
  s.strokes = {{{10.4f, 20.6f}, {30, 40}}, {{1, 2}}};
  EXPECT_EQ(levelrun::solutionJson(s), "{\"strokes\": [\n  [[10, 21], [30, 40]],\n  [[1, 2]]\n]}\n");
  s.taps = {{2, 80, 900}, {5, 81.5f, 899}};
  const levelrun::Solution back = levelrun::parseSolution(levelrun::solutionJson(s));
  ASSERT_EQ(back.strokes.size(), 2u);
  EXPECT_EQ(back.strokes[0][0].x, 10);
  EXPECT_EQ(back.strokes[0][0].y, 21);
  ASSERT_EQ(back.taps.size(), 2u);
  EXPECT_EQ(back.taps[1].frame, 5);
  EXPECT_EQ(back.taps[1].x, 82);
  EXPECT_TRUE(levelrun::parseSolution(R"({"strokes": []})").strokes.empty());
}

TEST(SolutionFormat, TapsKeepTheirOrderAndSpacing) {
  const struct {
    std::vector<levelrun::Tap> taps;
    bool ok;
  } cases[] = {
      {{}, true},
      {{{2, 0, 0}}, true},
      {{{1, 0, 0}}, false},             // too close to Play's release
      {{{2, 0, 0}, {5, 0, 0}}, true},   // 2 frames after the release in frame 3
      {{{2, 0, 0}, {4, 0, 0}}, false},
      {{{9, 0, 0}, {3, 0, 0}}, false},  // out of order
  };
  for (const auto& c : cases) EXPECT_EQ(levelrun::tapProblem(c.taps).empty(), c.ok) << c.taps.size();
}

TEST(SolutionFormat, BadFilesAreRefusedWithTheirFault) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{not json", "not JSON"},
      {R"({"taps": []})", "\"strokes\""},
      {R"({"strokes": [[]]})", "stroke 1"},
      {R"({"strokes": [[[1, 2], [3]]]})", "stroke 1 point 2"},
      {R"({"strokes": [[[1, "x"]]]})", "stroke 1 point 1"},
      {R"({"strokes": [], "taps": [[2.5, 1, 1]]})", "tap 1"},
      {R"({"strokes": [], "taps": [[3, 1, 1], [4, 1, 1]]})", "tap 2"},
      {R"({"strokes": [], "taps": {}})", "\"taps\""},
  };
  for (const auto& c : cases) {
    try {
      levelrun::parseSolution(c.text);
      ADD_FAILURE() << c.text << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << c.text << ": " << e.what();
    }
  }
  EXPECT_THROW(levelrun::readSolution("/nonexistent/lvl1.json"), std::runtime_error);
}

}  // namespace
