#include "app/ConsoleQuestions.h"

#include <algorithm>

#include "app/FirstConfig.h"

namespace corvel {

std::optional<std::string> TConsoleQuestions::Ask(const std::string& question,
                                                  const std::string& def) {
  out_.Print("ask", def.empty() ? question : question + " [" + def + "]");
  std::optional<std::string> answer = read_();
  if (!answer) return std::nullopt;
  return answer->empty() ? def : *answer;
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
  auto id = Ask("IDEdit: your member ID (or a whole :firstrun line)", "");
  if (!id) return std::nullopt;
  if (auto whole = Command(*id, "firstrun")) return whole;
  std::string list;
  for (size_t i = 0; i < courses.size(); ++i)
    list += (i ? ", " : "") + std::to_string(i) + " " + courses[i];
  auto course = Ask("Kakin: your charge course (" + list + ")", "0");
  if (!course) return std::nullopt;
  auto place = Ask("Place: BandA, BandB, BandC or a forum's name", "BandA");
  if (!place) return std::nullopt;
  auto handle = Ask("Handlename: your handle", "");
  if (!handle) return std::nullopt;
  const auto& bands = TFirstConfigForm::BandNames();
  const bool band = std::find(bands.begin(), bands.end(), *place) != bands.end();
  return TConsoleFields{{"IDEdit", *id},
                        {"Kakin", *course},
                        {band ? "Band" : "Forum", *place},
                        {"Handlename", *handle}};
}

std::optional<TConsoleFields> TConsoleQuestions::Navigation(const TConfig2Form& nav) {
  auto forum = Ask("ForumName: where to go (BandA, BandB, BandC, CR or a forum; or a whole "
                   ":navigate line)",
                   nav.ForumName);
  if (!forum) return std::nullopt;
  if (auto whole = Command(*forum, "navigate")) return whole;
  auto id = Ask("MyID: the ID to log on with", nav.MyID);
  if (!id) return std::nullopt;
  auto logOn = Ask("ExeCuted: start the engine and log on first (1 or 0)", "1");
  if (!logOn) return std::nullopt;
  auto handle = Ask("HandleName: the handle to enter with (empty: as last time)", nav.HandleName);
  if (!handle) return std::nullopt;
  auto channel = Ask("ChannelCode: the channel or room (1 to 999)",
                     std::to_string(nav.ChannelCode > 0 ? nav.ChannelCode : 1));
  if (!channel) return std::nullopt;
  return TConsoleFields{{"ForumName", *forum},     {"MyID", *id},
                        {"ExeCuted", *logOn},      {"GoHandle", handle->empty() ? "0" : "1"},
                        {"HandleName", *handle},   {"GoChannel", "1"},
                        {"ChannelCode", *channel}};
}

}  // namespace corvel
