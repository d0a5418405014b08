#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/ConsoleUi.h"

namespace corvel {
namespace {

// The console's dialogs against an answers file; what they printed is kept.
struct ConsoleFixture {
  explicit ConsoleFixture(std::vector<std::string> answers)
      : file(open_memstream(&buf, &size)), out(file, true), ui(out, std::move(answers)) {}
  ~ConsoleFixture() {
    std::fclose(file);
    std::free(buf);
  }
  std::string Printed() {
    std::fflush(file);
    return std::string(buf, size);
  }
  char* buf = nullptr;
  size_t size = 0;
  std::FILE* file;
  TConsoleOutput out;
  TConsoleUiServices ui;
};

TEST(ConsoleUiServices, FontAndColourDialogsTakeTheirAnswersInTurnAndAreCancelledByDefault) {
  ConsoleFixture f({"IPAGothic,10,italic", "0x112233", "Cancel", "nonsense"});
  const TFontChoice initial{"IPAGothic", 9, false, false, 0x0000FF};
  EXPECT_EQ(f.ui.ChooseFont(initial), (TFontChoice{"IPAGothic", 10, false, true, 0x0000FF}));
  EXPECT_EQ(f.ui.ChooseColor(0), 0x112233u);
  EXPECT_EQ(f.ui.MessageBox("Q", "", TMsgButtons::OkCancel, TMsgIcon::None), TMsgResult::Cancel);
  EXPECT_EQ(f.ui.ChooseColor(0), std::nullopt);       // "nonsense"
  EXPECT_EQ(f.ui.ChooseFont(initial), std::nullopt);  // no answer left
  EXPECT_EQ(f.Printed(),
            "[box] フォント\n[answer] IPAGothic,10,italic\n"
            "[box] 色の設定\n[answer] 0x112233\n"
            "[box] Q\n[answer] Cancel\n"
            "[box] 色の設定\n[answer] Cancel\n"
            "[box] フォント\n[answer] Cancel\n");
}

}  // namespace
}  // namespace corvel
