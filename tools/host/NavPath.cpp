#include "NavPath.h"

#include "platform/Codec.h"

namespace corvel::host {

std::vector<std::string> SplitNavPath(std::string_view path) {
  std::vector<std::string> answers;
  std::string current;
  bool open = false;  // characters were read since the last "/"
  for (size_t i = 0; i < path.size();) {
    char c = path[i];
    if (IsLeadByte(c) && i + 1 < path.size()) {
      current.append(path.substr(i, 2));
      open = true;
      i += 2;
    } else if (c == '\\' && i + 1 < path.size() && path[i + 1] == '/') {
      current += '/';
      open = true;
      i += 2;
    } else if (c == '/') {
      answers.push_back(std::move(current));
      current.clear();
      open = false;
      ++i;
    } else {
      current += c;
      open = true;
      ++i;
    }
  }
  if (open) answers.push_back(std::move(current));
  return answers;
}

}  // namespace corvel::host
