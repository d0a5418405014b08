#include "app/ConsoleQuestions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/Config2Text.h"
#include "app/FirstConfig.h"
#include "core/Analysis.h"
#include "core/Analysis2.h"

namespace corvel {
namespace {

bool ToIndex(const std::string& text, size_t count, size_t& index) {
  int value = -1;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || p != text.data() + text.size() || value < 0) return false;
  index = static_cast<size_t>(value);
  return index < count;
}

// "0 A, 1 B, 2 C"
std::string Numbered(const std::vector<std::string>& names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i)
    list += (i ? ", " : "") + std::to_string(i) + " " + names[i];
  return list;
}

// An answer naming a list entry by its number or by its name (letter case aside) becomes the
// entry; false when it names none.
bool Pick(std::string& answer, const std::vector<std::string>& names) {
  size_t index = 0;
  if (ToIndex(answer, names.size(), index)) {
    answer = names[index];
    return true;
  }
  const std::string wanted = ToHalfWidthUpper(TrimBlanks(answer));
  for (const std::string& name : names)
    if (ToHalfWidthUpper(name) == wanted) {
      answer = name;
      return true;
    }
  return false;
}

// The bands are a closed set: a destination that reads as a band must be one of them.
std::string CheckBand(const std::string& answer) {
  const std::string code = navtext::DestinationCode(answer);
  if (code.rfind("BAND", 0) != 0) return "";
  for (const std::string& band : TFirstConfigForm::BandNames())
    if (ToHalfWidthUpper(band) == code) return "";
  return "there is no band " + answer + ": the bands are BandA, BandB and BandC";
}

std::string CheckID(std::string& answer) {
  const std::string id = TrimBlanks(ToHalfWidthUpper(answer));
  if (!IsUserID(id)) return "a member ID is three letters and five digits, such as ABC12345";
  answer = id;
  return "";
}

}  // namespace

std::optional<std::string> TConsoleQuestions::Ask(const std::string& question,
                                                  const std::string& def, const TCheck& check,
                                                  const char* command) {
  for (;;) {
    out_.Print("ask", def.empty() ? question : question + " [" + def + "]");
    std::optional<std::string> answer = read_();
    if (!answer) return std::nullopt;
    const std::string typed = TrimBlanks(*answer);
    if (typed == ":quit") {
      quit_ = true;
      return std::nullopt;
    }
    if (command && Command(typed, command)) return typed;
    if (typed.size() > 1 && typed[0] == ':' && std::isalpha(static_cast<unsigned char>(typed[1]))) {
      const std::string also = command ? ":" + std::string(command) + " or " : "";
      out_.Print("console", "only " + also + ":quit is taken at this question");
      continue;
    }
    std::string text = answer->empty() ? def : *answer;
    const std::string error = check(text);
    if (error.empty()) return text;
    out_.Print("console", error);
  }
}

std::optional<TConsoleFields> TConsoleQuestions::Command(const std::string& answer,
                                                         const char* name) {
  const std::string word = std::string(":") + name;
  if (answer.rfind(word, 0) != 0 || (answer.size() > word.size() && answer[word.size()] != ' '))
    return std::nullopt;
  TConsoleFields fields;
  ParseConsoleFields(answer.substr(word.size()), fields);
  return fields;
}

std::optional<TConsoleFields> TConsoleQuestions::FirstRun(const std::vector<std::string>& courses) {
  const auto& bands = TFirstConfigForm::BandNames();
  auto id = Ask("IDEdit: your member ID (or a whole :firstrun line)", "", CheckID, "firstrun");
  if (!id) return std::nullopt;
  if (auto whole = Command(*id, "firstrun")) return whole;
  const std::string list = Numbered(courses);
  auto course = Ask("Kakin: your charge course (" + list + ")", "0", [&](std::string& a) {
    if (!Pick(a, courses)) return "the charge course by number or name: " + list;
    a = std::to_string(std::find(courses.begin(), courses.end(), a) - courses.begin());
    return std::string();
  });
  if (!course) return std::nullopt;
  auto place = Ask("Place: " + Numbered(bands) + ", or a forum's name", "BandA",
                   [&](std::string& a) {
                     if (Pick(a, bands)) return std::string();
                     if (TrimBlanks(a).empty())
                       return "a band by number or name (" + Numbered(bands) +
                              "), or a forum's name";
                     return CheckBand(a);
                   });
  if (!place) return std::nullopt;
  auto handle = Ask("Handlename: your handle", "", [](std::string& a) {
    return TrimBlanks(a).empty() ? std::string("a handle is needed (any text)") : std::string();
  });
  if (!handle) return std::nullopt;
  const bool band = std::find(bands.begin(), bands.end(), *place) != bands.end();
  return TConsoleFields{{"IDEdit", *id},
                        {"Kakin", *course},
                        {band ? "Band" : "Forum", *place},
                        {"Handlename", *handle}};
}

std::optional<TConsoleFields> TConsoleQuestions::Navigation(const TConfig2Form& nav) {
  const std::vector<std::string>& forums = nav.ForumList();
  const std::string offered = forums.empty() ? "BandA, BandB, BandC, CR" : Numbered(forums);
  auto forum = Ask("ForumName: where to go (" + offered +
                       "; another forum is registered; or a whole :navigate line)",
                   nav.ForumName,
                   [&](std::string& a) {
                     if (Pick(a, forums)) return std::string();
                     if (TrimBlanks(a).empty()) return "where to go: " + offered;
                     return CheckBand(a);
                   },
                   "navigate");
  if (!forum) return std::nullopt;
  if (auto whole = Command(*forum, "navigate")) return whole;
  auto id = Ask("MyID: the ID to log on with", nav.MyID, CheckID);
  if (!id) return std::nullopt;
  auto logOn = Ask("ExeCuted: start the engine and log on first (1 or 0)", "1",
                   [](std::string& a) {
                     if (a == "1" || a == "y" || a == "yes")
                       a = "1";
                     else if (a == "0" || a == "n" || a == "no")
                       a = "0";
                     else
                       return std::string("1 (start the engine and log on) or 0 (logged on)");
                     return std::string();
                   });
  if (!logOn) return std::nullopt;
  auto handle = Ask("HandleName: the handle to enter with (empty: as last time)", nav.HandleName,
                    [](std::string&) { return std::string(); });
  if (!handle) return std::nullopt;
  auto channel = Ask("ChannelCode: the channel or room (1 to 999)",
                     std::to_string(nav.ChannelCode > 0 ? nav.ChannelCode : 1),
                     [](std::string& a) {
                       size_t n = 0;
                       if (!ToIndex(TrimBlanks(a), 1000, n) || n < 1)
                         return std::string("a channel or room number from 1 to 999");
                       a = std::to_string(n);
                       return std::string();
                     });
  if (!channel) return std::nullopt;
  return TConsoleFields{{"ForumName", *forum},     {"MyID", *id},
                        {"ExeCuted", *logOn},      {"GoHandle", handle->empty() ? "0" : "1"},
                        {"HandleName", *handle},   {"GoChannel", "1"},
                        {"ChannelCode", *channel}};
}

}  // namespace corvel
