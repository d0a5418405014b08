// The console front end ("--headless"): standard input is typed into the input box (or gives
// console commands) and what the windows would show is printed as tagged lines.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ConsoleProgram.h"
#include "app/ConsoleQuestions.h"
#include "app/ConsoleUi.h"
#include "app/HeadlessConsole.h"
#include "app/main/ConsoleEditor.h"
#include "app/main/FrontEnds.h"
#include "app/StartUp.h"
#include "log/Trace.h"
#include "platform/Codec.h"
#include "platform/ConsoleText.h"
#include "platform/InstanceLock.h"
#include "platform/PollEventLoop.h"
#include "platform/SystemFolders.h"

namespace corvel {

namespace {

constexpr int kExpectTimedOut = 3;  // the exit status of a run in which an ":expect" gave up

std::vector<std::string> ReadAnswers(const std::string& path, bool utf8, bool& ok) {
  std::vector<std::string> answers;
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    answers.push_back(utf8 ? Utf8ToSjis(line) : line);
  }
  return answers;
}

// Standard input before the console takes it over: the modal first-run configuration reads
// ahead to its ":firstrun" line and gives back every other line it passed.
class TEarlyInput {
 public:
  explicit TEarlyInput(bool utf8) : utf8_(utf8) {}

  // The fields of the next ":firstrun" line; false at the end of input.
  bool NextFirstRun(TConsoleFields& fields) {
    for (;;) {
      const size_t nl = raw_.find('\n');
      if (nl == std::string::npos) {
        if (end_ || !ReadMore()) return false;
        continue;
      }
      std::string line = raw_.substr(0, nl);
      raw_.erase(0, nl + 1);
      std::string text = line;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (utf8_) text = Utf8ToSjis(text);
      if (text.rfind(":firstrun", 0) == 0 && (text.size() == 9 || text[9] == ' ')) {
        fields.clear();
        ParseConsoleFields(text.substr(9), fields);
        return true;
      }
      kept_ += line + "\n";
    }
  }
  // The next line, for the questions asked at a terminal; nothing at the end of input.
  std::optional<std::string> NextLine() {
    for (;;) {
      const size_t nl = raw_.find('\n');
      if (nl != std::string::npos) {
        std::string text = raw_.substr(0, nl);
        raw_.erase(0, nl + 1);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        return utf8_ ? Utf8ToSjis(text) : text;
      }
      if (end_ || !ReadMore()) return std::nullopt;
    }
  }
  // What the console is to read first.
  std::string Rest() { return kept_ + raw_; }
  bool Ended() const { return end_; }

 private:
  bool ReadMore() {
    char buf[4096];
    const ssize_t n = read(0, buf, sizeof buf);
    if (n <= 0) {
      end_ = true;
      return false;
    }
    raw_.append(buf, static_cast<size_t>(n));
    return true;
  }
  bool utf8_;
  bool end_ = false;
  std::string raw_, kept_;
};

// Prints the input window's caption and status-bar panels when they change: the window's
// announcements mark them, and they are printed before the next line that follows, after each
// console line, or once the loop has served what is due.
class TStatusWatch {
 public:
  TStatusWatch(TConsoleOutput& out, TInputForm& input, TEventLoop& loop)
      : out_(out), input_(input), loop_(loop), shown_(kInputPanelCount),
        caption_(input.OnCaptionChange, [this] { Changed(); }),
        panels_(input.OnPanelChange, [this](TInputPanel, const std::string&) { Changed(); }) {}
  ~TStatusWatch() { *alive_ = false; }

  void Check() {
    if (pace_.Due(input_.Caption(), loop_.TickCount())) out_.PrintCaption(input_.Caption());
    const TInputPanels& p = input_.Panels();
    const std::string* texts[kInputPanelCount] = {&p.scramble, &p.reply, &p.memo,  &p.activeCH,
                                                  &p.moniCH,   &p.noPage, &p.riseki, &p.popUp,
                                                  &p.off,      &p.handle};
    for (int i = 0; i < kInputPanelCount; ++i) {
      if (*texts[i] == shown_[i]) continue;
      shown_[i] = *texts[i];
      out_.PrintPanel(PanelName(static_cast<TInputPanel>(i)), shown_[i]);
    }
  }

 private:
  void Changed() {
    if (posted_) return;
    posted_ = true;
    loop_.Post([this, alive = alive_] {
      if (!*alive) return;
      posted_ = false;
      Check();
    });
  }

  TConsoleOutput& out_;
  TInputForm& input_;
  TEventLoop& loop_;
  TCaptionPace pace_;
  std::vector<std::string> shown_;
  bool posted_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  TScopedConnection caption_, panels_;
};

}  // namespace

int RunHeadless(const TProgramOptions& options) {
  TTracer& tracer = Tracer();
  const bool utf8 = options.utf8 || (!options.sjis && LocaleSpeaksUtf8());
  const std::string& answersPath = options.answersPath;
  const std::vector<std::string>& switches = options.switches;

  TProgramFolder folder = TProgramFolder::FromEnvironment();
  tracer.SetProgramFolder(folder.Path());
  std::vector<std::string> answers;
  if (!answersPath.empty()) {
    bool ok = false;
    answers = ReadAnswers(answersPath, utf8, ok);
    if (!ok) {
      std::fprintf(stderr, "corvel: cannot read the answers file %s\n", answersPath.c_str());
      return 2;
    }
  }
  TConsoleOutput out(stdout, utf8);
  // At a terminal the lines are edited where they are typed; through a pipe they are read as
  // they come.
  std::unique_ptr<TConsoleEditor> editor;
  if (UseConsoleEditor(utf8)) {
    editor = std::make_unique<TConsoleEditor>();
    out.SetAroundWrite([&editor](bool before) {
      if (before)
        editor->HideLine();
      else
        editor->ShowLine();
    });
  }
  TConsoleUiServices ui(out, std::move(answers));

  const TCommandLine cmd(switches);
  TStartUp startUp;
  if (!startUp.Begin(cmd, tracer, ui, folder.Path())) return 1;
  PlaceEngineStandIns(folder.Path());

  const int termination = CatchTermination();
  PollEventLoop loop;
  TIpcHub hub(loop, PrivateRuntimeFolder());
  THive hive(THive::DefaultPath());
  TFixedCellMeasure measure(8, 16);
  TEarlyInput early(utf8);
  // A person at a terminal is asked what the windows ask; a script answers in one line.
  const bool terminal = isatty(0) == 1;
  // A termination signal ends the questions; the console then quits.
  TConsoleQuestions questions(out, [&early, &editor, termination]() -> std::optional<std::string> {
    if (!editor) return early.NextLine();
    std::optional<std::string> line = editor->ReadLine(termination);
    if (!line) return std::nullopt;
    return Utf8ToSjis(*line);
  });

  TAppObserver observer;
  observer.lineAdded = [&out](const char* view, const std::string& text, int kind) {
    if (std::string_view(view) == "etc")
      out.PrintEtc(kind, text);
    else
      out.PrintView(view, text);
  };
  observer.lineSent = [&out](const std::string& text, bool secret) { out.PrintSend(text, secret); };
  observer.firstRun = [&](TFirstConfigForm& form) {
    TConsoleFields fields;
    if (terminal) {
      auto answers = questions.FirstRun(form.CourseNames());
      if (!answers) return;
      fields = std::move(*answers);
    } else if (!early.NextFirstRun(fields)) {
      return;
    }
    const std::string error = TConsoleProgram::AnswerFirstRun(form, fields);
    if (!error.empty()) out.Print("console", error + " (\":firstrun\" configures again)");
  };

  int status = 0;
  try {
    TCorvelApp app(TAppPlatform{loop, ui, hub, hive, folder, WindowsFolder(), measure, {}},
                   cmd, std::move(observer));
    TConsoleProgram program(app, &ui);
    THeadlessConsole console(loop, out, program, utf8);
    TStatusWatch statusWatch(out, app.Input(), loop);
    out.SetBeforeLine([&statusWatch] { statusWatch.Check(); });
    console.OnSettled = [&statusWatch] { statusWatch.Check(); };
    // The engine settings dialog, opened for a missing connection target, keeps the engine
    // and takes its first target.
    app.Engine().OnOpenSettings = [&] { program.ChooseEngine(app.Link().EngineIndex(), ""); };
    app.Activate();
    if (terminal && app.Navigation().Visible() && !questions.QuitAsked()) {
      if (auto fields = questions.Navigation(app.Navigation())) {
        const std::string error = program.Navigate(*fields);
        if (!error.empty()) out.Print("console", error);
      }
    }
    statusWatch.Check();
    TEventLoop::WatchId editorWatch = 0;
    if (questions.QuitAsked()) {
      console.HandleLine(":quit");  // as typed at the console
    } else if (editor) {
      editor->SetOnLine([&console](std::optional<std::string> line) {
        if (line)
          console.Feed(*line + "\n");
        else
          console.Feed({}, true);
      });
      // Up and Down go to the input window's history (Shift: its copy mode), through its box.
      // A line edited since the last of them is typed into the box first: it is the key of
      // the incremental search, and browsing starts again from the newest line.
      editor->SetBrowse([&app, browsed = std::string()](const std::string& line, bool up,
                                                        bool shift) mutable
                        -> std::optional<std::string> {
        TInputForm& input = app.Input();
        const std::string typed = Utf8ToSjis(line);
        input.Box().SetText(typed);
        if (typed != browsed) input.InputBoxChange();
        input.FormKeyDown(up ? TInputForm::kUp : TInputForm::kDown, shift, false);
        const std::string shown = input.Box().Text();
        input.Box().Clear();  // the line comes back typed, when it is entered
        browsed = shown;
        if (shown == typed) return std::nullopt;
        return SjisToUtf8(shown);
      });
      if (editor->Ended())
        console.Feed({}, true);
      else
        editorWatch = loop.WatchReadable(0, [&editor] { editor->ReadReady(); });
    } else {
      const std::string rest = early.Rest();
      if (!rest.empty() || early.Ended()) console.Feed(rest, early.Ended());
      if (!early.Ended()) console.Attach(0);
    }
    TEventLoop::WatchId terminationWatch = 0;
    if (termination >= 0)
      terminationWatch = loop.WatchReadable(termination, [&] {
        DrainTermination(termination);
        console.Stop();
      });
    while (!console.Finished()) loop.Wait(100);
    if (console.ExpectTimedOut()) status = kExpectTimedOut;
    if (terminationWatch) loop.Unwatch(terminationWatch);
    if (editorWatch) loop.Unwatch(editorWatch);
    if (editor) {
      editor->SetOnLine({});
      editor->SetBrowse({});
    }
    statusWatch.Check();
    out.SetBeforeLine({});
  } catch (const std::exception& e) {
    // What no handler of the loop caught, such as a setting that cannot be read while the
    // windows are made: the user is told and the program ends; the windows made so far have
    // written back what they read.
    if (editor) {
      editor->SetOnLine({});
      editor->SetBrowse({});
    }
    ui.MessageBox(e.what(), "コルベル", TMsgButtons::Ok, TMsgIcon::Error);
    status = 1;
  }
  startUp.End();
  return status;
}

}  // namespace corvel
