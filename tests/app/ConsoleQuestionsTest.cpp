#include "app/ConsoleQuestions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <deque>

namespace corvel {
namespace {

// The questions against typed answers; what they printed is kept.
struct QuestionsFixture {
  explicit QuestionsFixture(std::deque<std::string> typed)
      : answers(std::move(typed)), file(open_memstream(&buf, &size)), out(file, false),
        questions(out, [this]() -> std::optional<std::string> {
          if (answers.empty()) return std::nullopt;
          std::string a = answers.front();
          answers.pop_front();
          return a;
        }) {}
  ~QuestionsFixture() {
    std::fclose(file);
    std::free(buf);
  }
  std::string Printed() {
    std::fflush(file);
    return std::string(buf, size);
  }
  std::deque<std::string> answers;
  char* buf = nullptr;
  size_t size = 0;
  std::FILE* file;
  TConsoleOutput out;
  TConsoleQuestions questions;
};

const std::vector<std::string> kCourses = {"C0", "C1"};

TEST(ConsoleQuestions, FirstRunAnswersTakeTheDefaultsWhenEmptyAndAForumIsNoBand) {
  struct Case {
    std::deque<std::string> typed;
    TConsoleFields fields;
  } cases[] = {
      {{"ABC12345", "", "", "taro"},
       {{"IDEdit", "ABC12345"}, {"Kakin", "0"}, {"Band", "BandA"}, {"Handlename", "taro"}}},
      {{"ABC12345", "1", "FCORVEL", "hanako"},
       {{"IDEdit", "ABC12345"}, {"Kakin", "1"}, {"Forum", "FCORVEL"}, {"Handlename", "hanako"}}},
      // A whole command typed at the first question answers everything.
      {{":firstrun IDEdit=ABC12345 Kakin=0 Band=BandB Handlename=\"a b\""},
       {{"IDEdit", "ABC12345"}, {"Kakin", "0"}, {"Band", "BandB"}, {"Handlename", "a b"}}},
  };
  for (auto& c : cases) {
    QuestionsFixture f(c.typed);
    auto fields = f.questions.FirstRun(kCourses);
    ASSERT_TRUE(fields);
    EXPECT_EQ(*fields, c.fields);
    EXPECT_TRUE(f.answers.empty());
  }
}

TEST(ConsoleQuestions, EachQuestionShowsItsDefaultAndTheEndOfInputAnswersNothing) {
  QuestionsFixture f({"ABC12345", ""});
  EXPECT_FALSE(f.questions.FirstRun(kCourses));
  EXPECT_NE(f.Printed().find("[ask] Kakin: your charge course (0 C0, 1 C1) [0]\n"),
            std::string::npos)
      << f.Printed();
  EXPECT_NE(f.Printed().find("[ask] Place: 0 BandA, 1 BandB, 2 BandC, or a forum's name [BandA]\n"),
            std::string::npos);
}

// A bad answer says what is wanted and the question comes again; courses and bands are taken
// by number or by name.
TEST(ConsoleQuestions, BadFirstRunAnswersAreRefusedAndAskedAgain) {
  QuestionsFixture f({"AB1234", "abc12345", "7", "c1", "BandD", "2", "", "  ", "taro"});
  auto fields = f.questions.FirstRun(kCourses);
  ASSERT_TRUE(fields) << f.Printed();
  EXPECT_EQ(*fields, (TConsoleFields{{"IDEdit", "ABC12345"},
                                     {"Kakin", "1"},
                                     {"Band", "BandC"},
                                     {"Handlename", "taro"}}));
  const std::string printed = f.Printed();
  for (const char* part :
       {"[console] a member ID is three letters and five digits, such as ABC12345\n",
        "[console] the charge course by number or name: 0 C0, 1 C1\n",
        "[console] there is no band BandD: the bands are BandA, BandB and BandC\n",
        "[console] a handle is needed (any text)\n"})
    EXPECT_NE(printed.find(part), std::string::npos) << part << "\n" << printed;
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 9 + 5) << printed;
}

TEST(ConsoleQuestions, QuitAtAnyQuestionEndsThemAndOtherCommandsAreNotTaken) {
  QuestionsFixture f({"ABC12345", ":state", " :quit "});
  EXPECT_FALSE(f.questions.FirstRun(kCourses));
  EXPECT_TRUE(f.questions.QuitAsked());
  EXPECT_NE(f.Printed().find("[console] only :quit is taken at this question\n"), std::string::npos)
      << f.Printed();
  QuestionsFixture g({"ABC12345"});
  EXPECT_FALSE(g.questions.FirstRun(kCourses));  // the end of input is no quit
  EXPECT_FALSE(g.questions.QuitAsked());
}

}  // namespace
}  // namespace corvel
