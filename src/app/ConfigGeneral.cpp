// "一般設定": the general values of the input, main, terminal and page windows, and the editor of
// the forums, the data sets and the own IDs with their charge courses. The three lists are edited
// as tables on a copy; OK hands them to the containers, which are saved at exit, and the input
// window takes the current forum's data set, ID and key map.
#include <algorithm>
#include <memory>

#include "app/ConfigDialogs.h"
#include "app/ConfigRows.h"
#include "app/CorvelApp.h"

namespace corvel {

namespace {

TConfigColumn Column(std::string caption, std::string name, TConfigKind kind = TConfigKind::Text,
                     std::string initial = {}) {
  TConfigColumn c;
  c.caption = std::move(caption);
  c.name = std::move(name);
  c.kind = kind;
  c.initial = std::move(initial);
  return c;
}

TConfigField Table(std::string section, std::string count, std::string caption,
                   std::vector<TConfigColumn> columns) {
  TConfigField f = MakeField(std::move(section), std::move(count), std::move(caption),
                             TConfigKind::Table, TConfigRows{});
  f.columns = std::move(columns);
  f.firstRow = 0;
  f.namedRows = true;
  return f;
}

// A container holding rows of these names, each with its defaults.
template <class TContainer, class... TArgs>
bool BuildNames(TContainer& c, const std::vector<std::string>& names, TArgs... args) {
  c.Clear();
  for (const std::string& name : names)
    if (!c.AddRow(name, args...)) return false;
  return true;
}

// "ﾌｫｰﾗﾑ「%s」が使っています。"
std::string UsedBy(const std::string& forum) {
  return "\xcc\xab\xb0\xd7\xd1\x81\x75" + forum +
         "\x81\x76\x82\xaa\x8e\x67\x82\xc1\x82\xc4\x82\xa2\x82\xe9\x82\xcc\x82\xc5\x81\x41\x8d\xed"
         "\x8f\x9c\x82\xe0\x96\xbc\x91\x4f\x82\xcc\x95\xcf\x8d\x58\x82\xe0\x82\xc5\x82\xab\x82\xdc"
         "\x82\xb9\x82\xf1\x81\x42";  // ﾌｫｰﾗﾑ「 」が使っているので、削除も名前の変更もできません。
}

TConfigField ForumTable(TForumData& data) {
  TConfigField f =
      Table("Forum", "ForumCount", "\xcc\xab\xb0\xd7\xd1",  // ﾌｫｰﾗﾑ
            {Column("\x96\xbc\x91\x4f", "Name%d"),          // 名前
             Column("\xb7\xb0\xcf\xaf\xcc\xdf", "KeyMap%d", TConfigKind::Choice),  // ｷｰﾏｯﾌﾟ
             Column("\xc3\xde\xb0\xc0\xbe\xaf\xc4", "DataSet%d", TConfigKind::Choice),  // ﾃﾞｰﾀｾｯﾄ
             Column("\x8e\x67\x82\xa4ID", "ID%d")});                                    // 使うID
  f.columns[1].byName = f.columns[2].byName = true;
  f.columns[1].choicesFrom = [&data](const TConfigForm&) {
    std::vector<std::string> names;
    data.keyMaps.AssignNamesTo(names);
    return names;
  };
  f.columns[2].choicesFrom = [](const TConfigForm& form) {
    const TConfigValue* sets = form.ValueOf("DataSet", "DataSetCount");
    return sets ? RowNames(std::get<TConfigRows>(*sets)) : std::vector<std::string>();
  };
  f.get = [&data] {
    TDataSetPerForum copy;
    copy.Assign(data.forums);
    TConfigRows rows;
    for (int i = 0; i < copy.GetCount(); ++i) {
      copy.SetIndex(i);
      // A key map or data set that is gone shows as the first, which is what the forum gets.
      std::string keyMap = copy.KeyMapName(), dataSet = copy.DataSetName();
      if (!data.keyMaps.Find(keyMap) && data.keyMaps.GetCount() > 0) keyMap = data.keyMaps[0].name;
      if (!data.dataSets.Exists(dataSet) && data.dataSets.GetCount() > 0) {
        TDataSet sets;
        sets.Assign(data.dataSets);
        sets.SetIndex(0);
        dataSet = sets.Name();
      }
      rows.push_back({copy.Name(), keyMap, dataSet, copy.ID()});
    }
    return TConfigValue(rows);
  };
  f.set = [&data](const TConfigValue& v) {
    const std::string current = data.forums.Name();
    TDataSetPerForum next;
    for (const auto& row : std::get<TConfigRows>(v)) {
      next.AddRow(row[0]);
      next.SetKeyMapName(row[1]);
      next.SetDataSetName(row[2]);
      next.SetID(row[3]);
    }
    // The current forum stays current, renamed or not (a rename keeps the row count).
    int row = next.IndexOf(current);
    if (row < 0 && next.GetCount() == data.forums.GetCount()) row = data.forums.Index();
    next.SetIndex(row >= 0 && row < next.GetCount() ? row : 0);
    data.forums.Assign(next);
  };
  auto rules = std::make_shared<TRowRules>();
  rules->build = [](const std::vector<std::string>& names) {
    TDataSetPerForum c;
    return BuildNames(c, names);
  };
  rules->remove = [](const std::vector<std::string>& names, const std::string& name) {
    TDataSetPerForum c;
    return BuildNames(c, names) && c.DeleteRow(name);
  };
  rules->emptyName =
      "\xcc\xab\xb0\xd7\xd1\x82\xcc\x96\xbc\x91\x4f\x82\xf0\x93\xfc\x82\xea\x82\xc4\x82\xad\x82\xbe"
      "\x82\xb3\x82\xa2\x81\x42";  // ﾌｫｰﾗﾑの名前を入れてください。
  rules->duplicate =
      "\xcc\xab\xb0\xd7\xd1\x81\x75%"
      "s\x81\x76\x82\xcd\x82\xb7\x82\xc5\x82\xc9\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42";  // ﾌｫｰﾗﾑ「%s」はすでにあります。
  rules->undeletable =
      "\x8d\xc5\x8f\x89\x82\xcc\xcc\xab\xb0\xd7\xd1\x81\x75%"
      "s\x81\x76\x82\xcd\x8d\xed\x8f\x9c\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";  // 最初のﾌｫｰﾗﾑ「%s」は削除できません。
  f.refusal = [rules](const TConfigForm& form, const TConfigValue& now, const TConfigValue& next) {
    return RowsRefusal(*rules, form, std::get<TConfigRows>(now), std::get<TConfigRows>(next));
  };
  return f;
}

TConfigField DataSetTable(TForumData& data) {
  const TDataSetRow d;
  TConfigField f =
      Table("DataSet", "DataSetCount", "\xc3\xde\xb0\xc0\xbe\xaf\xc4",  // ﾃﾞｰﾀｾｯﾄ
            {Column("\x96\xbc\x91\x4f", "Name%d"),                      // 名前
             Column("\x83\x79\x81\x5b\x83\x57\x82\xcc\x93\xaa", "%s\\PHeader", TConfigKind::Text,
                    d.pHeader),                                                  // ページの頭
             Column("\x83\x79\x81\x5b\x83\x57\x82\xcc\x8c\xe3", "%s\\PFooter"),  // ページの後
             Column("\x83\x6e\x83\x93\x83\x68\x83\x8b\x82\xcc\x91\x4f", "%s\\HHeader",
                    TConfigKind::Text, d.hHeader),  // ハンドルの前
             Column("\x83\x6e\x83\x93\x83\x68\x83\x8b\x82\xcc\x8c\xe3", "%s\\HFooter",
                    TConfigKind::Text, d.hFooter),  // ハンドルの後
             Column("\x8a\x4a\x8e\x6e\xc1\xac\xdd\xc8\xd9", "%s\\StartChannel",
                    TConfigKind::Integer,  // 開始ﾁｬﾝﾈﾙ
                    d.startChannel),
             Column("\x8e\xa9\x93\xae\xbd\xb8\xd7\xdd\xcc\xde\xd9",
                    "%s\\AutoScrambleCode"),  // 自動ｽｸﾗﾝﾌﾞﾙ
             Column("\x83\x6e\x83\x93\x83\x68\x83\x8b", "%s\\DefaultHandle")});  // ハンドル
  f.def = TConfigRows{{std::string(kDefaultDataSetName), d.pHeader, d.pFooter, d.hHeader, d.hFooter,
                       d.startChannel, d.autoScrambleCode, d.defaultHandle}};
  f.get = [&data] {
    TDataSet copy;
    copy.Assign(data.dataSets);
    TConfigRows rows;
    for (int i = 0; i < copy.GetCount(); ++i) {
      copy.SetIndex(i);
      rows.push_back({copy.Name(), copy.PHeader(), copy.PFooter(), copy.HHeader(), copy.HFooter(),
                      std::to_string(copy.StartChannel()), copy.AutoScrambleCode(),
                      copy.DefaultHandle()});
    }
    return TConfigValue(rows);
  };
  f.set = [&data](const TConfigValue& v) {
    TDataSet next;
    for (const auto& row : std::get<TConfigRows>(v)) {
      next.AddRow(row[0], std::atoi(row[5].c_str()), row[6], row[7]);
      next.SetPHeader(row[1]);
      next.SetPFooter(row[2]);
      next.SetHHeader(row[3]);
      next.SetHFooter(row[4]);
    }
    next.SetIndex(0);
    data.dataSets.Assign(next);
  };
  auto rules = std::make_shared<TRowRules>();
  rules->build = [](const std::vector<std::string>& names) {
    TDataSet c;
    return BuildNames(c, names, 1, "", "");
  };
  rules->remove = [](const std::vector<std::string>& names, const std::string& name) {
    TDataSet c;
    return BuildNames(c, names, 1, "", "") && c.DeleteRow(name);
  };
  rules->emptyName =
      "\xc3\xde\xb0\xc0\xbe\xaf\xc4\x82\xcc\x96\xbc\x91\x4f\x82\xf0\x93\xfc\x82\xea\x82\xc4\x82\xad"
      "\x82\xbe\x82\xb3\x82\xa2\x81\x42";  // ﾃﾞｰﾀｾｯﾄの名前を入れてください。
  rules->duplicate =
      "\xc3\xde\xb0\xc0\xbe\xaf\xc4\x81\x75%"
      "s\x81\x76\x82\xcd\x82\xb7\x82\xc5\x82\xc9\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42";  // ﾃﾞｰﾀｾｯﾄ「%s」はすでにあります。
  rules->undeletable =
      "\x8d\xc5\x8f\x89\x82\xcc\xc3\xde\xb0\xc0\xbe\xaf\xc4\x81\x75%"
      "s\x81\x76\x82\xcd\x8d\xed\x8f\x9c\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";  // 最初のﾃﾞｰﾀｾｯﾄ「%s」は削除できません。
  rules->inUse = [](const TConfigForm& form, const std::string& name) -> std::string {
    const TConfigValue* forums = form.ValueOf("Forum", "ForumCount");
    if (!forums) return {};
    for (const auto& row : std::get<TConfigRows>(*forums))
      if (row[2] == name) return UsedBy(row[0]);
    return {};
  };
  f.refusal = [rules](const TConfigForm& form, const TConfigValue& now, const TConfigValue& next) {
    const TConfigRows& after = std::get<TConfigRows>(next);
    const TConfigRows& before = std::get<TConfigRows>(now);
    for (const auto& row : after) {
      // A channel the file held is kept as it is; one edited is 0 to 999.
      const bool held = std::any_of(before.begin(), before.end(), [&](const auto& was) {
        return was[0] == row[0] && was[5] == row[5];
      });
      int channel = 0;
      if (!held && (!ParseSettingInteger(row[5], channel) || channel < 0 || channel > 999))
        return std::string(
            "\x8a\x4a\x8e\x6e\xc1\xac\xdd\xc8\xd9\x82\xcd"
            "0\x82\xa9\x82\xe7"
            "999\x82\xcc\x90\x94\x82\xc5\x82\xb7\x81\x42");  // 開始ﾁｬﾝﾈﾙは0から999の数です。
    }
    return RowsRefusal(*rules, form, std::get<TConfigRows>(now), after);
  };
  return f;
}

TConfigField IDTable(TForumData& data, std::vector<std::string> courses) {
  TConfigField f = Table("ID", "IDCount", "\x8e\xa9\x95\xaa\x82\xccID",  // 自分のID
                         {Column("ID", "ID%d"),
                          Column("\x89\xdb\x8b\xe0\x83\x52\x81\x5b\x83\x58", "ChargeType%d",
                                 TConfigKind::Choice),  // 課金コース
                          Column("\x83\x58\x83\x5e\x83\x62\x83\x74", "ForumStaff%d",
                                 TConfigKind::Choice)});  // スタッフ
  f.columns[1].choices = std::move(courses);
  f.columns[2].choices = {"\x82\xc8\x82\xb5", "SubSys", "SysOp"};  // なし
  f.get = [&data, courses = static_cast<int>(f.columns[1].choices.size())] {
    TDataSetPerID copy;
    copy.Assign(data.ids);
    TConfigRows rows;
    for (int i = 0; i < copy.GetCount(); ++i) {
      copy.SetIndex(i);
      // A course the charge table no longer has counts as the first.
      const int course = copy.ChargeType() < courses ? copy.ChargeType() : 0;
      rows.push_back({copy.ID(), std::to_string(course), std::to_string(copy.ForumStaff())});
    }
    return TConfigValue(rows);
  };
  f.set = [&data](const TConfigValue& v) {
    TDataSetPerID next;
    for (const auto& row : std::get<TConfigRows>(v))
      next.AddRow(row[0], std::atoi(row[1].c_str()), std::atoi(row[2].c_str()));
    next.SetIndex(0);
    data.ids.Assign(next);
  };
  auto rules = std::make_shared<TRowRules>();
  rules->build = [](const std::vector<std::string>& names) {
    TDataSetPerID c;
    return BuildNames(c, names, 0, 0);
  };
  rules->remove = [](const std::vector<std::string>& names, const std::string& name) {
    TDataSetPerID c;
    return BuildNames(c, names, 0, 0) && c.DeleteRow(name);
  };
  rules->emptyName =
      "ID\x82\xf0\x93\xfc\x82\xea\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";  // IDを入れてください。
  rules->duplicate =
      "ID\x81\x75%"
      "s\x81\x76\x82\xcd\x82\xb7\x82\xc5\x82\xc9\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42";  // ID「%s」はすでにあります。
  rules->undeletable =
      "\x8d\xc5\x8c\xe3\x82\xccID\x81\x75%"
      "s\x81\x76\x82\xcd\x8d\xed\x8f\x9c\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";  // 最後のID「%s」は削除できません。
  f.refusal = [rules](const TConfigForm& form, const TConfigValue& now, const TConfigValue& next) {
    return RowsRefusal(*rules, form, std::get<TConfigRows>(now), std::get<TConfigRows>(next));
  };
  return f;
}

}  // namespace

TConfigDialogParts GeneralDialog(TCorvelApp& app) {
  TInputSettings& input = app.Input().Settings();
  const TInputSettings inputDefaults;
  TMainForm& main = app.Main();
  TTerminalForm& terminal = app.Terminal();
  TPageQueue& queue = app.Queue();

  TConfigPage general{"\x88\xea\x94\xca", {}};  // 一般
  general.fields.push_back(IntField("Etc", "TerminalColumn",
                                    "\xce\xbd\xc4\x82\xcc"
                                    "1\x8d\x73\x82\xcc\x8c\x85\x90\x94(&W)",  // ﾎｽﾄの1行の桁数(&W)
                                    input.terminalColumn, inputDefaults.terminalColumn, 20, 255));
  general.fields.push_back(TextField("Etc", "OneselfLeft",
                                     "\x93\xc6\x82\xe8\x8c\xbe\x82\xcc\x91\x4f(&L)",
                                     input.oneselfLeft,  // 独り言の前(&L)
                                     inputDefaults.oneselfLeft));
  general.fields.push_back(TextField(
      "Etc", "OneselfRight", "\x93\xc6\x82\xe8\x8c\xbe\x82\xcc\x8c\xe3(&R)",  // 独り言の後(&R)
      input.oneselfRight, inputDefaults.oneselfRight));
  general.fields.push_back(AccessorField<std::string>(
      "Etc", "AssignMark", "\x88\xf8\x97\x70\x82\xcc\x93\xaa(&A)", TConfigKind::Text,
      ">",  // 引用の頭(&A)
      [&terminal] { return terminal.AssignMark(); },
      [&terminal](const std::string& v) { terminal.SetAssignMark(v); }));
  general.fields.push_back(
      IntField("Etc", "InvalidateTime",
               "\x88\xea\x97\x97\x82\xcc\x8d\xc4\x95\x60\x89\xe6\x82\xcc\x8a\xd4\x8a\x75\x81\x69"
               "\xd0\xd8\x95\x62\x81\x6a(&I)",  // 一覧の再描画の間隔（ﾐﾘ秒）(&I)
               main.Settings().InvalidateTime, 0, 0, 10000));
  general.fields.push_back(
      BoolField("Etc", "CommandDrawMode",
                "\x91\x97\x90\x4d\x82\xb5\x82\xbd\x83\x52\x83\x7d\x83\x93\x83\x68\x82\xf0\x95\x5c"
                "\x8e\xa6\x82\xb7\x82\xe9(&C)",  // 送信したコマンドを表示する(&C)
                input.commandDrawMode, inputDefaults.commandDrawMode));
  general.fields.push_back(
      BoolField("Etc", "StartConfig2",
                "\x8b\x4e\x93\xae\x8e\x9e\x82\xc9\x8e\xa9\x93\xae\xc5\xcb\xde\xb9\xde\xb0\xbc\xae"
                "\xdd\x82\xf0\x8a\x4a\x82\xad(&N)",  // 起動時に自動ﾅﾋﾞｹﾞｰｼｮﾝを開く(&N)
                input.startConfig2, inputDefaults.startConfig2));
  general.fields.push_back(BoolField("Etc", "Telnet",
                                     "telnet\x82\xc5\x90\xda\x91\xb1\x82\xb7\x82\xe9(&T)",
                                     input.telnet,  // telnetで接続する(&T)
                                     inputDefaults.telnet));

  TConfigPage who{"\x83\x79\x81\x5b\x83\x57\x82\xc6/who", {}};  // ページと/who
  who.fields.push_back(BoolField("Etc", "PrePageWho",
                                 "\x83\x79\x81\x5b\x83\x57\x82\xcc\x91\x4f\x82\xc9/"
                                 "who\x82\xf0\x91\x97\x82\xe9(&P)",  // ページの前に/whoを送る(&P)
                                 input.prePageWho, inputDefaults.prePageWho));
  who.fields.push_back(
      BoolField("Etc", "AutoPageWho",
                "\x83\x79\x81\x5b\x83\x57\x82\xf0\x8e\xf3\x82\xaf\x82\xbd\x82\xe7/"
                "who\x82\xf0\x91\x97\x82\xe9(&A)",  // ページを受けたら/whoを送る(&A)
                input.autoPageWho, inputDefaults.autoPageWho));
  who.fields.push_back(BoolField(
      "Etc", "AutoHandleWho",
      "\xcc\xa7\xdd\xb8\xbc\xae\xdd\xb7\xb0\x82\xc9\x93\xfc\x82\xea\x82\xbd\x83\x6e\x83\x93\x83\x68"
      "\x83\x8b\x82\xc9/who\x82\xf0\x91\x97\x82\xe9(&H)",  // ﾌｧﾝｸｼｮﾝｷｰに入れたハンドルに/whoを送る(&H)
      input.keys.autoHandleWho, inputDefaults.keys.autoHandleWho));
  who.fields.push_back(BoolField("Etc", "NoViewWho",
                                 "\x8e\xa9\x93\xae\x82\xcc/"
                                 "who\x82\xcc\x93\x9a\x82\xa6\x82\xf0\x95\x5c\x8e\xa6\x82\xb5\x82"
                                 "\xc8\x82\xa2(&V)",  // 自動の/whoの答えを表示しない(&V)
                                 input.keys.noViewWho, inputDefaults.keys.noViewWho));
  who.fields.push_back(BoolField("Etc", "UsePageforRT",
                                 "RT\x82\xc5\x82\xe0JOB\x94\xd4\x8d\x86\x82\xc5\x83\x79\x81\x5b\x83"
                                 "\x57\x82\xb7\x82\xe9(&J)",  // RTでもJOB番号でページする(&J)
                                 input.keys.usePageforRT, inputDefaults.keys.usePageforRT));
  who.fields.push_back(BoolField("Etc", "NoPageNotice",
                                 "\xcc\xde\xdb\xaf\xb8\x82\xb5\x82\xbd\x91\x8a\x8e\xe8\x82\xc9\x92"
                                 "\x6d\x82\xe7\x82\xb9\x82\xe9(&B)",  // ﾌﾞﾛｯｸした相手に知らせる(&B)
                                 input.noPageNotice, inputDefaults.noPageNotice));
  who.fields.push_back(
      TextField("Etc", "NoPageMessage",
                "\xcc\xde\xdb\xaf\xb8\x82\xcc\x92\x6d\x82\xe7\x82\xb9(&M)",  // ﾌﾞﾛｯｸの知らせ(&M)
                input.noPageMessage, DefaultNoPageMessage()));
  who.fields.push_back(
      BoolField("Etc", "PageQueue",
                "JOB\x94\xd4\x8d\x86\x82\xd6\x82\xcc\x83\x79\x81\x5b\x83\x57\x82\xcd\x91"
                "\x8a\x8e\xe8\x82\xf0/"
                "who\x82\xc5\x8a\x6d\x82\xa9\x82\xdf\x82\xc4\x82\xa9\x82\xe7\x91\x97\x82"
                "\xe9(&Q)",  // JOB番号へのページは相手を/whoで確かめてから送る(&Q)
                queue.Enabled, true));
  who.fields.push_back(
      IntField("Etc", "PageQueueInterval",
               "\x8a\x6d\x82\xa9\x82\xdf\x82\xe9\x93\x9a\x82\xa6\x82\xf0\x91\xd2\x82\xc2\x8e\x9e"
               "\x8a\xd4\x81\x69\x95\x62\x81\x6a(&S)",  // 確かめる答えを待つ時間（秒）(&S)
               queue.TimeoutSeconds, TPageQueue::kDefaultTimeoutSeconds, 1, 3600));

  TConfigPage users{"\x83\x86\x81\x5b\x83\x55\x81\x5b\x88\xea\x97\x97", {}};  // ユーザー一覧
  users.fields.push_back(BoolField("Etc", "ClearViewAtUsers",
                                   "/users\x82\xc5\x88\xea\x97\x97\x82\xf0\x8f\xc1\x82\xb5\x82\xc4"
                                   "\x82\xa9\x82\xe7\x95\x5c\x8e\xa6\x82\xb7\x82\xe9(&C)",
                                   input.clearViewAtUsers,  // /usersで一覧を消してから表示する(&C)
                                   inputDefaults.clearViewAtUsers));
  users.fields.push_back(
      BoolField("Etc", "AutoGet",
                "\x83\x86\x81\x5b\x83\x55\x81\x5b\x88\xea\x97\x97\x82\xc5\x8c\xa9\x82\xc2\x82\xaf"
                "\x82\xbdID\x82\xf0\x8e\xa9\x93\xae\x93\x49\x82\xc9\x93\x6f\x98\x5e\x82\xb7\x82\xe9"
                "(&G)",  // ユーザー一覧で見つけたIDを自動的に登録する(&G)
                main.State().AutoGet, false));
  users.fields.push_back(TextField("Etc", "AutoGetGroup",
                                   "\x93\x6f\x98\x5e\x82\xb7\x82\xe9\x83\x4f\x83\x8b\x81\x5b\x83"
                                   "\x76(&R)",  // 登録するグループ(&R)
                                   main.State().AutoGetGroup, "E"));
  users.fields.push_back(
      TextField("Etc", "HandleGroup",
                "\x83\x6e\x83\x93\x83\x68\x83\x8b\x82\xf0\x8c\xc4\x82\xd4\x83\x4f\x83\x8b\x81\x5b"
                "\x83\x76(&H)",  // ハンドルを呼ぶグループ(&H)
                input.handleGroup, inputDefaults.handleGroup));
  users.fields.push_back(TextField(
      "Etc", "UserCheckGroup",
      "\x93\xfc\x8e\xba\x8c\xe3\x82\xcc\x83\x86\x81\x5b\x83\x55\x81\x5b\x83\x60\x83\x46\x83\x62\x83"
      "\x4e\x81\x69\x8b\xf3\x94\x92:\x91\x53\x88\xf5 0:\xc1\xac\xdd\xc8\xd9 "
      "\x89\x70\x8e\x9a:\x83\x4f\x83\x8b\x81\x5b\x83\x76\x81\x6a(&U)",  // 入室後のユーザーチェック（空白:全員
                                                                        // 0:ﾁｬﾝﾈﾙ
                                                                        // 英字:グループ）(&U)
      input.userCheckGroup, inputDefaults.userCheckGroup));

  TForumData& data = app.Forums();
  TConfigPage forums{"\xcc\xab\xb0\xd7\xd1", {ForumTable(data)}};              // ﾌｫｰﾗﾑ
  TConfigPage dataSets{"\xc3\xde\xb0\xc0\xbe\xaf\xc4", {DataSetTable(data)}};  // ﾃﾞｰﾀｾｯﾄ
  TConfigPage ids{"ID", {IDTable(data, app.CourseNames())}};

  TInputForm& form = app.Input();
  TAppEngine& engine = app.Engine();
  auto applied = [&form, &data, &main, &engine, &input] {
    // The current forum names its data set and ID.
    if (data.forums.GetCount() > 0) {
      data.dataSets.SelectRow(data.forums.DataSetName());
      data.ids.SelectRow(data.forums.ID());
    }
    form.SettingsChanged();
    form.ForumChanged();
    engine.SetTelnet(input.telnet);
    main.InvalidateAll();
  };
  return {{std::move(general), std::move(who), std::move(users), std::move(forums),
           std::move(dataSets), std::move(ids)},
          applied};
}

}  // namespace corvel
