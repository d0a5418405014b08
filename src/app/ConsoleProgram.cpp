#include "app/ConsoleProgram.h"

#include <charconv>

namespace corvel {
namespace {

// "☆通信エンジンと接続されていないので送信しませんでした"
constexpr char kNotConnected[] =
    "\x81\x99\x92\xca\x90\x4d\x83\x47\x83\x93\x83\x57\x83\x93\x82\xc6\x90\xda\x91\xb1"
    "\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2\x82\xcc\x82\xc5\x91\x97\x90\x4d"
    "\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd";

bool ToInt(const std::string& text, int& value) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && p == text.data() + text.size();
}

bool ToBool(const std::string& text, bool& value) {
  if (text == "1") value = true;
  else if (text == "0") value = false;
  else return false;
  return true;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += '\t';
    out += items[i];
  }
  return out;
}

// A grid cell without the blanks that align it in its column.
std::string Bare(const std::string& cell) {
  const size_t b = cell.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return cell.substr(b, cell.find_last_not_of(' ') - b + 1);
}

template <class C>
std::string JoinAll(const C& items) {
  return Join(std::vector<std::string>(items.begin(), items.end()));
}

// The users request by its list entry's text, or by its number in the list.
bool ChooseUserCheck(TConfig2Form& nav, const std::string& value) {
  const auto& list = nav.UserCheckList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) {
      nav.UserCheckIndex = static_cast<int>(i);
      return true;
    }
  int index = 0;
  if (!ToInt(value, index) || index < 0 || index >= static_cast<int>(list.size())) return false;
  nav.UserCheckIndex = index;
  return true;
}

}  // namespace

std::string TConsoleProgram::TypeLine(const std::string& line) {
  if (!app_.Main().EngineConnected()) return kNotConnected;
  // Typed where the caret is (after what a function key put there), then entered.
  TInputForm& input = app_.Input();
  if (!line.empty()) {
    input.Box().ReplaceSelection(line);
    input.InputBoxChange();
  }
  input.InputBoxKeyPress();
  return "";
}

TConsoleRows TConsoleProgram::ListRows(TConsoleList list) {
  TConsoleRows rows;
  if (list == TConsoleList::Users) {
    const TListGrid& grid = app_.Users().UserList();
    for (int r = 0; r < grid.RowCount(); ++r)
      rows.push_back({Bare(grid.Cell(r, ucJob)), Bare(grid.Cell(r, ucChannel)),
                      Bare(grid.Cell(r, ucID)), Bare(grid.Cell(r, ucGroup)),
                      grid.Cell(r, ucHandle)});
  } else if (list == TConsoleList::Picks) {
    const TListGrid& grid = app_.Main().PickedViewer();
    for (int r = 0; r < grid.RowCount(); ++r)
      rows.push_back({Bare(grid.Cell(r, TMainForm::ccJob)),
                      Bare(grid.Cell(r, TMainForm::ccChannel)), Bare(grid.Cell(r, TMainForm::ccID)),
                      Bare(grid.Cell(r, TMainForm::ccGroup)), grid.Cell(r, TMainForm::ccHandle)});
  } else {
    // Each partner with its last page: the latest row of the page stack that is theirs.
    TPageForm& pages = app_.Pages();
    const TListGrid& partners = pages.IDList();
    const TListGrid& stack = pages.PageStackList();
    for (int r = 0; r < partners.RowCount(); ++r) {
      const std::string& job = partners.Cell(r, TPageForm::icJob);
      const std::string& id = partners.Cell(r, TPageForm::icID);
      int last = -1;
      for (int s = stack.RowCount() - 1; s >= 0 && last < 0; --s) {
        const std::string& sid = stack.Cell(s, TPageForm::scID);
        if (id.empty() ? sid.empty() && stack.Cell(s, TPageForm::scJob) == job : sid == id)
          last = s;
      }
      rows.push_back({Bare(job), id, stack.Cell(last, TPageForm::scTime),
                      partners.Cell(r, TPageForm::icHandle),
                      stack.Cell(last, TPageForm::scMessage)});
    }
  }
  return rows;
}

std::string TConsoleProgram::Navigate(const TConsoleFields& fields) {
  TConfig2Form& nav = app_.Navigation();
  if (!nav.Visible()) {
    std::string letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      if (!app_.Ids().GroupMgr().GetGroupName(letter).empty()) letters += letter;
    nav.Show(letters);
  }
  for (const auto& [key, value] : fields) {
    bool ok = true;
    if (key == "MyID") nav.MyID = value;
    else if (key == "ForumName") nav.ChooseForum(value);
    else if (key == "ExeCuted") ok = ToBool(value, nav.ExeCuted);
    else if (key == "withSlash") ok = ToBool(value, nav.withSlash);
    else if (key == "GoScramble") ok = ToBool(value, nav.GoScramble);
    else if (key == "ScrambleCode") nav.ScrambleCode = value;
    else if (key == "GoHandle") ok = ToBool(value, nav.GoHandle);
    else if (key == "HandleName") nav.HandleName = value;
    else if (key == "GoChannel") ok = ToBool(value, nav.GoChannel);
    else if (key == "ChannelCode") ok = ToInt(value, nav.ChannelCode);
    else if (key == "GoBill") ok = ToBool(value, nav.GoBill);
    else if (key == "UserCheck") ok = ToBool(value, nav.UserCheck);
    else if (key == "UserCheckIndex") ok = ToInt(value, nav.UserCheckIndex);
    else if (key == "UserCheckList") ok = ChooseUserCheck(nav, value);
    else if (key == "NotEnterRT") ok = ToBool(value, nav.NotEnterRT);
    else if (key == "Hello") ok = ToBool(value, nav.Hello);
    else if (key == "pass") nav.pass = value;
    else if (key == "CreateRoom") ok = ToBool(value, nav.CreateRoom);
    else if (key == "RoomTitle") nav.RoomTitle = value;
    else return ":navigate: no control " + key;
    if (!ok) return ":navigate: " + key + " cannot be " + value;
  }
  // The start from the engine is offered only while no engine is connected.
  nav.SetExecutedEnabled(!app_.Main().EngineConnected());
  nav.Go();
  return "";
}

std::string TConsoleProgram::AnswerFirstRun(TFirstConfigForm& form, const TConsoleFields& fields) {
  size_t i = 0;
  bool anyID = false;
  while (i < fields.size() && fields[i].first == "IDEdit") {
    if (anyID) form.MoreIDs();
    form.SetIDText(fields[i].second);
    ++i;
    if (i < fields.size() && fields[i].first == "Kakin") {
      int course = -1;
      if (!ToInt(fields[i].second, course)) {
        const auto& names = form.CourseNames();
        for (size_t c = 0; c < names.size(); ++c)
          if (names[c] == fields[i].second) course = static_cast<int>(c);
      }
      if (course < 0 || course >= static_cast<int>(form.CourseNames().size()))
        return ":firstrun: no course " + fields[i].second;
      form.SelectCourse(course);
      ++i;
    }
    if (!form.Next1Enabled()) return ":firstrun: the ID is not valid";
    form.Next1();
    anyID = true;
  }
  if (!anyID) return ":firstrun: IDEdit comes first";
  form.NoMoreIDs();
  if (i < fields.size() && fields[i].first == "Band") {
    form.ChooseCB();
    const auto& bands = TFirstConfigForm::BandNames();
    int band = -1;
    for (size_t b = 0; b < bands.size(); ++b)
      if (bands[b] == fields[i].second) band = static_cast<int>(b);
    if (band < 0) return ":firstrun: no band " + fields[i].second;
    form.SelectBand(band);
  } else if (i < fields.size() && fields[i].first == "Forum") {
    form.ChooseRT();
    form.SetForumText(fields[i].second);
  } else {
    return ":firstrun: Band or Forum comes after the IDs";
  }
  ++i;
  if (!form.Next3Enabled()) return ":firstrun: the place is not valid";
  form.Next3();
  if (i >= fields.size() || fields[i].first != "Handlename")
    return ":firstrun: Handlename comes last";
  form.SetHandleText(fields[i].second);
  if (!form.Next4Enabled()) return ":firstrun: the handle is not valid";
  form.Next4();
  form.Finish();
  return "";
}

std::string TConsoleProgram::FirstRun(const TConsoleFields& fields) {
  TFirstConfigForm form(app_.Settings(), app_.CourseNames());
  const std::string error = AnswerFirstRun(form, fields);
  if (error.empty()) app_.ReloadForums();
  return error;
}

std::string TConsoleProgram::ChooseEngine(int index, const std::string& target) {
  if (index < 0 || index >= TEngineLink::kEngineCount)
    return ":engine: no engine " + std::to_string(index);
  TSelectForm& dialog = app_.EngineSettings();
  dialog.ChangeEngine(index);
  if (!target.empty()) {
    dialog.select = target;
  } else if (!dialog.Targets().empty()) {
    dialog.select = dialog.Targets().front();
  }
  dialog.Ok();
  app_.EngineChosen(index);
  return "";
}

std::string TConsoleProgram::PressKey(const std::string& name) {
  static const char* const kBanks[] = {"", "Shift+", "Ctrl+", "Alt+"};
  for (int bank = 3; bank >= 0; --bank) {
    const std::string prefix = kBanks[bank];
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    int n = 0;
    if (rest.size() < 2 || rest[0] != 'F' || !ToInt(rest.substr(1), n) || n < 1 || n > 12) break;
    app_.Input().Keys().PushFunctionKey(bank * 12 + n - 1);
    return "";
  }
  return ":fkey: no key " + name;
}

TConsoleFields TConsoleProgram::InterpreterState() {
  const TInputForm& in = app_.Input();
  const TInputState& s = in.State();
  auto num = [](long long v) { return std::to_string(v); };
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  return {
      {"CurrentChannel", num(s.CurrentChannel)},
      {"PreviousChannel", num(in.PreviousChannel())},
      {"MonitorChannel", num(s.MonitorChannel)},
      {"OwnHandle", s.OwnHandle},
      {"SavedHandle", s.SavedHandle},
      {"LastPageTarget", in.LastPageTarget()},
      {"LastPageJob", in.LastPageJob()},
      {"LastPageID", in.LastPageID()},
      {"RememberedJob", in.RememberedJob()},
      {"RememberedID", in.RememberedID()},
      // The page the resend key answers (the page list's last received page).
      {"LastReceivedJob", app_.Pages().LastReceivedJob()},
      {"LastReceivedID", app_.Pages().LastReceivedID()},
      {"NoPageList", Join(s.NoPageList)},
      {"InputHistory", Join(in.History().Lines())},
      {"HistoryIndex", num(in.History().Index())},
      {"DeferredCommands", JoinAll(in.DeferredCommands())},
      {"CommandReplyWindow", num(s.CommandReplyWindow)},
      {"WhoReplyWindow", num(s.WhoReplyWindow)},
      {"UsersReplyWindow", num(s.UsersReplyWindow)},
      {"ExitGuardWindow", num(s.ExitGuardWindow)},
      {"UsersRunning", flag(s.UsersRunning)},
      {"ProfileWanted", flag(s.ProfileWanted)},
      {"ProfileID", s.ProfileID},
      {"ProfileBuffer", Join(s.ProfileBuffer)},
      {"AwayMode", flag(s.AwayMode)},
      {"PopupMode", flag(in.PopupMode())},
      {"AutoOffMinutes", num(s.AutoOffMinutes)},
      {"AutoOffEnabled", flag(s.AutoOffEnabled)},
  };
}

void TConsoleProgram::CloseRequest() {
  if (closed_) return;
  if (ui_) ui_->SetDefaultsOnly(true);
  closed_ = app_.CloseRequest();
  if (ui_) ui_->SetDefaultsOnly(false);
}

}  // namespace corvel
