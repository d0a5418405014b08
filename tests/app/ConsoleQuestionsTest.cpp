#include "app/ConsoleQuestions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
  EXPECT_NE(f.Printed().find("[ask] Place: BandA, BandB, BandC or a forum's name [BandA]\n"),
            std::string::npos);
}

}  // namespace
}  // namespace corvel
