// What the host is set up with: its forums, its scripted users (bots) and its members. Both
// files are UTF-8 text, one setting a line; the texts are held in CP932.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvel::host {

struct TForumDef {
  std::string code;             // "FCORVEL": what "/go" and navigation paths name
  std::string title;            // CP932
  std::set<std::string> staff;  // IDs of the sub-operators and the operator
};

struct TRange {
  std::uint32_t minMs = 0, maxMs = 0;
};

struct TBotDef {
  std::string id;
  std::string handle;                // CP932, like every text below
  std::vector<std::string> handles;  // handles it changes to now and then
  std::string place;                 // "BANDA", a forum code or "CR"
  int channel = 1;                   // channel, or for "CR" the room it prefers
  std::string room;                  // title of the room it opens when none is there
  std::vector<std::string> says;     // talk lines
  std::vector<std::string> replies;  // answers to private messages
  std::vector<std::string> pages;    // private messages it sends to members
  std::vector<std::string> profile;
  TRange talk{20000, 60000};
  TRange stay{300000, 900000};
  TRange away{30000, 120000};
  TRange page{0, 0};  // 0: never pages on its own
};

struct TUserDef {
  std::string id;
  std::string passwordHash;  // crypt(3) form; empty: any password
  std::string handle;
  std::vector<std::string> profile;
};

struct THostConfig {
  std::vector<TForumDef> forums;
  std::vector<TBotDef> bots;
  std::map<std::string, TUserDef> users;
  bool closed = false;  // only the listed members may log on
  int pageRows = 20;    // rows of a listing before the "more" prompt
  int yenPerMinute = 10;
  int extraYenPerMinute = 0;

  const TForumDef* Forum(std::string_view code) const;
  const TUserDef* User(std::string_view id) const;
};

// The forums the host has when its configuration names none.
std::vector<TForumDef> DefaultForums();

// Reads the host configuration (forums, bots, settings). Lines it cannot read are listed in
// `errors` as "LINE: message"; the result is false when there were any.
bool ParseHostConfig(std::string_view utf8, THostConfig& config, std::vector<std::string>& errors);
// Reads a members file ("closed", "user ID HASH [HANDLE]", "profile ID TEXT").
bool ParseUsers(std::string_view utf8, THostConfig& config, std::vector<std::string>& errors);

// A member ID: three letters A to Z and five digits.
bool IsMemberId(std::string_view id);

// Reads a whole file; false with a message when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

}  // namespace corvel::host
