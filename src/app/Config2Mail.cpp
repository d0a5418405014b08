#include "app/Config2Mail.h"

#include <fstream>

namespace corvel {

std::vector<std::string> ReadTextLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> MailLines(const TErrorMail& mail, const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  lines.reserve(mail.comment.size() + log.size() + 4);
  lines.push_back("to:inet:" + mail.to);
  lines.push_back("sub:" + mail.subject);
  lines.push_back("from:" + mail.from);
  lines.insert(lines.end(), mail.comment.begin(), mail.comment.end());
  lines.insert(lines.end(), log.begin(), log.end());
  lines.push_back("/post");
  return lines;
}

std::string MailCommand(std::size_t lineCount) {
  return lineCount > 300 ? "do mail/mexp/2/" : "do mail/2/";
}

}  // namespace corvel
