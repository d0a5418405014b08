#include "app/ErrSend.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <stdexcept>

#include "Sjis.h"
#include "TempDir.h"
#include "log/Trace.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

class ErrorHandlerTest : public ::testing::Test {
 protected:
  ErrorHandlerTest()
      : hive_(dir_.File("registry")),
        settings_(hive_),
        handler_(dir_.File("Error.log"), loop_, ui_, settings_,
                 TErrorHandlerHooks{[] { return std::string("EmTerm"); },
                                    [this](bool on) { timerSwitches_.push_back(on); },
                                    [] {
                                      TSystemInfo s;
                                      s.osName = "Linux";
                                      s.osVersion = "6.1.0-18-amd64";
                                      s.cpuType = "UnKnown";
                                      s.totalMemory = 2048ull * 1048576;
                                      s.availableMemory = 1048576ull * 1025 / 2;
                                      return s;
                                    }}) {
    handler_.Install();
  }

  test::TTempDir dir_;
  FakeEventLoop loop_;
  TScriptedUiServices ui_;
  THive hive_;
  TRegSettings settings_;
  std::vector<bool> timerSwitches_;
  TErrorHandler handler_;
};

TEST_F(ErrorHandlerTest, AnEscapedExceptionIsRecordedShownAndTheLoopGoesOn) {
  Tracer().TraceMessage('A', "before the failure");
  bool laterWorkRan = false;
  loop_.Post([] {
    TTraceScope outer('A', "TInputForm", "CommandAnalize");
    TTraceScope inner('A', "TAnalysis", "SetString");
    throw std::runtime_error("broken line");
  });
  loop_.Post([&] { laterWorkRan = true; });
  loop_.ProcessPending();

  EXPECT_TRUE(laterWorkRan);
  const auto lines = Lines(test::ReadFile(dir_.File("Error.log")));
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "--------------[26/12/24 10:00:00]");
  EXPECT_EQ(lines[1], "Corvel Version  : Ver1.39n13");
  std::vector<std::string> rest(lines.begin() + 2, lines.end());
  auto at = [&](const std::string& line) {
    return std::find(rest.begin(), rest.end(), line) - rest.begin();
  };
  EXPECT_LT(at("  Traced Event  : before the failure"), at("  Traced Call   : TInputForm.CommandAnalize"));
  EXPECT_EQ(at("  Traced Call   : TInputForm.CommandAnalize") + 1,
            at("  Traced Call   : TAnalysis.SetString"));
  const std::vector<std::string> tail(lines.end() - 9, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "  Current Object: TAnalysis",
                      "  Error Object  : TInputForm",
                      "  Error Address : 00000000",
                      "  Error Class   : std::runtime_error",
                      "  Error Message : broken line",
                      "  Com Engine      : EmTerm",
                      "  OS Type         : Linux 6.1.0-18-amd64",
                      "  CPU Type        : UnKnown",
                      "  Total Memory    : 2,048.00(512.50)",
                  }));
  struct stat st {};
  ASSERT_EQ(stat(dir_.File("Error.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777u, 0600u) << "the record is the owner's alone";
  // The operations the exception left are gone from the stack once recorded.
  EXPECT_TRUE(Tracer().CallStack().empty());

  ASSERT_EQ(ui_.BoxTexts().size(), 1u);
  const std::string box = test::Utf(ui_.BoxTexts()[0]);
  EXPECT_EQ(box.rfind("コルベルの内部(00000000)でエラーが発生しました。\n\n", 0), 0u) << box;
  EXPECT_NE(box.find("corvel-support@example.jp"), std::string::npos);
  EXPECT_NE(box.find("\nなお、次回の自動ナビゲーション時に自動で送信\nすることもできます。"),
            std::string::npos);
  // The timer handler is off while the record is written, and on again after.
  EXPECT_EQ(timerSwitches_, (std::vector<bool>{false, true}));
  EXPECT_TRUE(loop_.HasExceptionHook());
}

TEST_F(ErrorHandlerTest, TwoExceptionsGiveTwoRecordsInOneFile) {
  settings_.WriteRegString("Etc", "SupportMailAddress", "help@corvel.example");
  loop_.Post([] { throw std::logic_error("first"); });
  loop_.Post([] { throw 42; });  // not an exception object: no class or message lines
  loop_.ProcessPending();

  const auto lines = Lines(test::ReadFile(dir_.File("Error.log")));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("--------------[", 0) == 0; }),
            2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Error Message : first"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Error Class   : int"), 1);
  // Work entered no operation of an object: the sender is not known.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Error Object  : "), 2);
  ASSERT_EQ(ui_.BoxTexts().size(), 2u);
  EXPECT_NE(ui_.BoxTexts()[1].find("help@corvel.example"), std::string::npos);
}

TEST_F(ErrorHandlerTest, AFailureWhileWritingShowsOnlyTheSecondMessage) {
  TErrorHandler broken(dir_.File("missing/Error.log"), loop_, ui_, settings_, {});
  broken.Install();
  loop_.Post([] { throw std::runtime_error("first"); });
  loop_.ProcessPending();
  ASSERT_EQ(ui_.BoxTexts().size(), 1u);
  EXPECT_EQ(ui_.BoxTexts()[0].rfind("Error Message:cannot open ", 0), 0u) << ui_.BoxTexts()[0];
  EXPECT_FALSE(test::FileExists(dir_.File("missing/Error.log")));
}

TEST(SystemInfo, NamesAndAmountsAsTheLogWritesThem) {
  EXPECT_EQ(CpuTypeName("i486"), "INTEL_486");
  EXPECT_EQ(CpuTypeName("i686"), "INTEL_PENTIUM");
  EXPECT_EQ(CpuTypeName("x86_64"), "UnKnown");
  EXPECT_EQ(FormatMegabytes(0), "0.00");
  EXPECT_EQ(FormatMegabytes(1048576ull * 999), "999.00");
  EXPECT_EQ(FormatMegabytes(1048576ull * 1234567 + 1048576 / 4), "1,234,567.25");
  const TSystemInfo real = ReadSystemInfo();
  EXPECT_FALSE(real.osName.empty());
  EXPECT_GT(real.totalMemory, real.availableMemory);
}

}  // namespace
}  // namespace corvel
