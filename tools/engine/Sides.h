// The four engines' sides of their protocols. Each runs on the loop until the process ends.
#pragma once

#include <string>
#include <vector>

#include "EngineLog.h"
#include "platform/EventLoop.h"
#include "platform/Hive.h"
#include "platform/Ipc.h"

namespace corvel::standin {

struct TSideContext {
  TEventLoop& loop;
  TIpcHub& hub;
  THive& hive;
  TEngineLog& log;
  std::string exeFolder;
  std::vector<std::string> args;  // the command line after the program
};

// Cuts a byte stream at carriage returns; the line feed after one stays at the front of the
// next piece, as the engines hand it on.
class TCrSplitter {
 public:
  template <typename F>
  void Feed(std::string_view data, F&& onPiece) {
    for (char c : data) {
      if (c == '\r') {
        onPiece(pending_);
        pending_.clear();
      } else {
        pending_ += c;
      }
    }
  }
  void Clear() { pending_.clear(); }

 private:
  std::string pending_;
};

inline std::string WithoutLeadingLf(std::string s) {
  if (!s.empty() && s.front() == '\n') s.erase(0, 1);
  return s;
}

// The text and its terminating zero: the block a message carries.
inline std::string Block(std::string_view text) {
  std::string b(text);
  b += '\0';
  return b;
}

inline std::string BlockText(std::string_view block) {
  auto zero = block.find('\0');
  return std::string(zero == std::string_view::npos ? block : block.substr(0, zero));
}

int RunEmTerm(TSideContext& ctx);
int RunHideTerm(TSideContext& ctx);
int RunMopTerm(TSideContext& ctx);
int RunTessaro(TSideContext& ctx);

// `corvel-engine install DIR [--host ADDRESS:PORT] [--id ID] [--password PASSWORD]`
int Install(const std::string& self, const std::vector<std::string>& args);

}  // namespace corvel::standin
