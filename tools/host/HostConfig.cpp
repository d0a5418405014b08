#include "HostConfig.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Codec.h"

namespace corvel::host {
namespace {

struct TConfigLine {
  std::string key;
  std::string rest;  // after the key and its blanks
  std::vector<std::string> words;
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

TConfigLine SplitLine(std::string_view line) {
  TConfigLine out;
  size_t i = 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  size_t k = i;
  while (k < line.size() && !IsSpace(line[k])) ++k;
  out.key = std::string(line.substr(i, k - i));
  while (k < line.size() && IsSpace(line[k])) ++k;
  std::string_view rest = line.substr(k);
  while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
  out.rest = std::string(rest);
  std::istringstream words(out.rest);
  for (std::string w; words >> w;) out.words.push_back(w);
  return out;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool ParseInt(const std::string& s, long long& v) {
  if (s.empty() || s.size() > 12) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

// "MIN MAX" in seconds.
bool ParseRange(const std::vector<std::string>& w, TRange& r) {
  long long a = 0, b = 0;
  if (w.size() != 2 || !ParseInt(w[0], a) || !ParseInt(w[1], b) || a > b || b > 86400) return false;
  r.minMs = static_cast<std::uint32_t>(a * 1000);
  r.maxMs = static_cast<std::uint32_t>(b * 1000);
  return true;
}

// Comments start with "#" at the beginning of a line (after blanks).
template <typename Fn>
void ForEachLine(std::string_view text, Fn fn) {
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    TConfigLine line = SplitLine(text.substr(start, end - start));
    if (!line.key.empty() && line.key[0] != '#') fn(number, line);
    start = end + 1;
  }
}

std::string Error(int line, const std::string& message) {
  return std::to_string(line) + ": " + message;
}

}  // namespace

bool IsMemberId(std::string_view id) {
  if (id.size() != 8) return false;
  for (size_t i = 0; i < 3; ++i)
    if (id[i] < 'A' || id[i] > 'Z') return false;
  for (size_t i = 3; i < 8; ++i)
    if (id[i] < '0' || id[i] > '9') return false;
  return true;
}

const TForumDef* THostConfig::Forum(std::string_view code) const {
  for (const auto& f : forums)
    if (f.code == code) return &f;
  return nullptr;
}

const TUserDef* THostConfig::User(std::string_view id) const {
  auto it = users.find(std::string(id));
  return it == users.end() ? nullptr : &it->second;
}

std::vector<TForumDef> DefaultForums() {
  return {
      {"FCORVEL",
       Utf8ToSjis("\xE3\x82\xB3\xE3\x83\xAB\xE3\x83\x99\xE3\x83\xAB\xE3\x83\xBB"
                  "\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xBC\xE3\x83\xA9\xE3\x83\xA0"),
       {}},  // コルベル・フォーラム
      {"FCHAT", "Chat Forum", {}},
  };
}

bool ParseHostConfig(std::string_view utf8, THostConfig& config, std::vector<std::string>& errors) {
  size_t before = errors.size();
  enum { kNone, kForum, kBot } block = kNone;
  bool forumsSeen = false;
  ForEachLine(utf8, [&](int n, const TConfigLine& line) {
    const std::string& key = line.key;
    long long v = 0;
    if (key == "page-rows" || key == "yen-per-minute" || key == "extra-yen-per-minute") {
      if (line.words.size() != 1 || !ParseInt(line.words[0], v) || v > 100000 ||
          (key == "page-rows" && v < 1)) {
        errors.push_back(Error(n, key + " needs one number"));
        return;
      }
      int& target = key == "page-rows"        ? config.pageRows
                    : key == "yen-per-minute" ? config.yenPerMinute
                                              : config.extraYenPerMinute;
      target = static_cast<int>(v);
      block = kNone;
    } else if (key == "forum") {
      if (line.words.empty()) {
        errors.push_back(Error(n, "forum needs a code"));
        return;
      }
      if (!forumsSeen) config.forums.clear();
      forumsSeen = true;
      TForumDef f;
      f.code = Upper(line.words[0]);
      f.title = Utf8ToSjis(line.rest.substr(line.words[0].size()));
      f.title = std::string(f.title.substr(f.title.find_first_not_of(' ') == std::string::npos
                                               ? f.title.size()
                                               : f.title.find_first_not_of(' ')));
      if (f.code == "BANDA" || f.code == "BANDB" || f.code == "BANDC" || f.code == "CR" ||
          f.code == "BILL" || f.code == "MAIL" || f.code == "MEXP" || config.Forum(f.code)) {
        errors.push_back(Error(n, "forum code " + f.code + " is taken"));
        return;
      }
      config.forums.push_back(std::move(f));
      block = kForum;
    } else if (key == "staff") {
      if (block != kForum) {
        errors.push_back(Error(n, "staff outside a forum"));
        return;
      }
      for (const auto& w : line.words) {
        if (!IsMemberId(Upper(w))) {
          errors.push_back(Error(n, "not a member ID: " + w));
          return;
        }
        config.forums.back().staff.insert(Upper(w));
      }
    } else if (key == "bot") {
      if (line.words.size() != 1 || !IsMemberId(Upper(line.words[0]))) {
        errors.push_back(Error(n, "bot needs a member ID"));
        return;
      }
      TBotDef b;
      b.id = Upper(line.words[0]);
      b.handle = b.id;
      config.bots.push_back(std::move(b));
      block = kBot;
    } else if (block == kBot) {
      TBotDef& b = config.bots.back();
      std::string text = Utf8ToSjis(line.rest);
      if (key == "handle" && !text.empty()) {
        b.handle = text;
      } else if (key == "handles") {
        for (const auto& w : line.words) b.handles.push_back(Utf8ToSjis(w));
      } else if (key == "place" && !line.words.empty() && line.words.size() <= 2) {
        b.place = Upper(line.words[0]);
        if (line.words.size() == 2 && (!ParseInt(line.words[1], v) || v < 1 || v > 999)) {
          errors.push_back(Error(n, "bad channel"));
          return;
        }
        if (line.words.size() == 2) b.channel = static_cast<int>(v);
      } else if (key == "room" && !text.empty()) {
        b.room = text;
      } else if (key == "say" && !text.empty()) {
        b.says.push_back(text);
      } else if (key == "reply" && !text.empty()) {
        b.replies.push_back(text);
      } else if (key == "page-text" && !text.empty()) {
        b.pages.push_back(text);
      } else if (key == "profile") {
        b.profile.push_back(text);
      } else if (key == "talk" || key == "stay" || key == "away" || key == "page") {
        TRange& r = key == "talk"   ? b.talk
                    : key == "stay" ? b.stay
                    : key == "away" ? b.away
                                    : b.page;
        if (!ParseRange(line.words, r) || (key != "page" && r.maxMs == 0)) {
          errors.push_back(Error(n, key + " needs MIN MAX seconds"));
        }
      } else {
        errors.push_back(Error(n, "unknown bot setting: " + key));
      }
    } else {
      errors.push_back(Error(n, "unknown setting: " + key));
    }
  });
  for (const auto& b : config.bots) {
    if (b.place.empty()) {
      errors.push_back("bot " + b.id + " has no place");
    } else if (b.place != "BANDA" && b.place != "BANDB" && b.place != "BANDC" && b.place != "CR" &&
               !config.Forum(b.place)) {
      errors.push_back("bot " + b.id + ": no place " + b.place);
    }
  }
  return errors.size() == before;
}

bool ParseUsers(std::string_view utf8, THostConfig& config, std::vector<std::string>& errors) {
  size_t before = errors.size();
  ForEachLine(utf8, [&](int n, const TConfigLine& line) {
    if (line.key == "closed" && line.words.empty()) {
      config.closed = true;
    } else if (line.key == "user" && line.words.size() >= 2 && line.words.size() <= 3 &&
               IsMemberId(Upper(line.words[0]))) {
      // A password written in the clear would never match: say so rather than lock it out.
      if (line.words[1] != "-" && line.words[1][0] != '$') {
        errors.push_back(Error(n, "not a hash from --hash-password: " + line.words[0]));
        return;
      }
      TUserDef& u = config.users[Upper(line.words[0])];
      u.id = Upper(line.words[0]);
      u.passwordHash = line.words[1] == "-" ? "" : line.words[1];
      if (line.words.size() == 3) u.handle = Utf8ToSjis(line.words[2]);
    } else if (line.key == "profile" && !line.words.empty() && IsMemberId(Upper(line.words[0]))) {
      std::string id = Upper(line.words[0]);
      TUserDef& u = config.users[id];
      if (u.id.empty()) {
        errors.push_back(Error(n, "profile of an ID not listed before: " + id));
        config.users.erase(id);
        return;
      }
      std::string text = line.rest.substr(line.words[0].size());
      size_t b = text.find_first_not_of(' ');
      u.profile.push_back(Utf8ToSjis(b == std::string::npos ? "" : text.substr(b)));
    } else {
      errors.push_back(Error(n, "cannot read: " + line.key));
    }
  });
  return errors.size() == before;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace corvel::host
