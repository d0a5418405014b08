// The daily log: the chat, and optionally listings, commands sent, pages and other text, written
// into one file per day (the day the log was opened).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace corvel {

class TEventLoop;
class TUiServices;

// The seven values of the registry section "Log".
struct TLogSettings {
  bool Active = false;
  std::string preName = "Nif";
  std::string folder;  // empty: the program folder
  bool user = false;
  bool command = false;
  bool etc = false;
  bool page = true;
};

// What the writers ask of the other windows.
class ILogState {
 public:
  virtual ~ILogState() = default;
  virtual int CurrentChannel() const = 0;  // the input window's channel number
  virtual int ChatMode() const = 0;        // the main window's chat mode, 0 CB, 1 RT, 2 CR
};

// The writers, as the dispatcher, the input window and the page queue call them.
class IChatLog {
 public:
  virtual ~IChatLog() = default;
  virtual void WriteLog(std::string_view line) = 0;
  virtual void WriteUserLog(std::string_view line) = 0;
  virtual void WriteCommandLog(std::string_view line) = 0;
  virtual void WriteEtcLog(std::string_view line) = 0;
  virtual void WritePageLog(std::string_view line) = 0;
};

class TLog : public IChatLog {
 public:
  // Opens the log (when active). An empty folder is the program folder.
  TLog(TLogSettings settings, const std::string& programFolder, const TEventLoop& loop,
       TUiServices& ui, const ILogState& state);
  // Closes the log; the owner then writes Settings() back.
  ~TLog() override;
  TLog(const TLog&) = delete;
  TLog& operator=(const TLog&) = delete;

  void OpenLog();
  void CloseLog();
  // Writes out what is buffered (a failure stops logging as a failed write does).
  void Flush();

  void WriteLog(std::string_view line) override;
  void WriteUserLog(std::string_view line) override;
  void WriteCommandLog(std::string_view line) override;
  void WriteEtcLog(std::string_view line) override;
  void WritePageLog(std::string_view line) override;

  // The values as they stand, to be written back: Active is false once writing has failed, and
  // an empty folder stays empty (the program folder).
  const TLogSettings& Settings() const { return settings_; }
  // Replaces the values (the log settings window closes the log first and reopens it after).
  void SetSettings(TLogSettings settings) { settings_ = std::move(settings); }
  const std::string& Path() const { return path_; }
  bool IsOpen() const { return file_ != nullptr; }
  // The folder the files go into: the program folder when the setting is empty.
  const std::string& Folder() const {
    return settings_.folder.empty() ? programFolder_ : settings_.folder;
  }

 private:
  bool InChannel() const { return state_.CurrentChannel() > 0; }
  void Write(std::string_view line);
  void WriteBanner(std::string_view word);
  void Fail();

  TLogSettings settings_;
  std::string programFolder_;
  const TEventLoop& loop_;
  TUiServices& ui_;
  const ILogState& state_;
  std::FILE* file_ = nullptr;
  std::string path_;
  bool closing_ = false;
};

// Whether the page writer writes `line` with the command option `commandOn`: not when it is
// blank, and a command ("/" first) only when commands are not logged already.
bool PageLogAccepts(std::string_view line, bool commandOn);

}  // namespace corvel
