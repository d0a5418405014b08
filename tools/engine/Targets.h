// Connection targets of the stand-ins: where the host is and who logs on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvel::standin {

struct TTarget {
  std::string host;  // a numeric address or a name
  int port = 0;
  std::string id;
  std::string password;
};

// "ADDRESS:PORT" into a target's host and port; false when it is not one.
bool ParseAddress(std::string_view text, TTarget& target);
// A target file of "Name=value" lines: Host (ADDRESS:PORT), UserID, Password.
std::optional<TTarget> ReadTargetFile(const std::string& path, std::string* error);
// The sections of an .ini file, each a map of its values.
std::map<std::string, std::map<std::string, std::string>> ReadIni(const std::string& path);
// Writes `text` to `path`, readable by its owner only.
bool WritePrivateFile(const std::string& path, const std::string& text);

}  // namespace corvel::standin
