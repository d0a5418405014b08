// The mail of an existing "Error.log" to the maker, sent during the navigation's log-on: the
// mail dialog "ErrorLog送付" and the lines the host's mail command is fed.
#pragma once

#include <string>
#include <vector>

namespace corvel {

struct TErrorMail {
  std::string to;       // read-only: the support address of the settings
  std::string subject;  // read-only: "Error log(Corvel)"
  std::string from;     // preset from the own ID
  std::vector<std::string> comment;
};

// The mail dialog: shows the mail for editing; true when it is confirmed with "送信(&G)".
class IErrorMailDialog {
 public:
  virtual ~IErrorMailDialog() = default;
  virtual bool Execute(TErrorMail& mail) = 0;
};

// The lines of a text file, without their CR LF or LF ends; none when it cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);

// "to:inet:", "sub:", "from:", the comment, the log and "/post".
std::vector<std::string> MailLines(const TErrorMail& mail, const std::vector<std::string>& log);

// The host's mail path for a mail of `lineCount` lines: long mails go through "mexp".
std::string MailCommand(std::size_t lineCount);

}  // namespace corvel
