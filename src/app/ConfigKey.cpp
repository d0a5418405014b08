// "ｷｰ割り当て": the key maps (added, deleted, renamed) with the 48 function-key slots of each, and
// the shortcuts of the main menu's items. OK hands the key maps to the input window, whose
// function keys take the current forum's map again, and the shortcuts to the menu, which the
// input window's keys follow.
#include <algorithm>
#include <memory>

#include "app/ConfigDialogs.h"
#include "app/ConfigRows.h"
#include "app/CorvelApp.h"

namespace corvel {

namespace {

// The slot kinds in their order, numbered from 1.
const std::vector<std::string>& SlotKinds() {
  static const std::vector<std::string> kinds = {"PAGE/SEND", "\x83\x6e\x83\x93\x83\x68\x83\x8b",
                                                 "\x95\xb6\x8e\x9a\x97\xf1",  // ハンドル 文字列
                                                 "\xbc\xae\xb0\xc4\xb6\xaf\xc4"};  // ｼｮｰﾄｶｯﾄ
  return kinds;
}

std::string SlotName(int slot) {
  static const char* const kBanks[] = {"", "Shift+", "Ctrl+", "Alt+"};
  return kBanks[slot / kKeysPerBank] + ("F" + std::to_string(slot % kKeysPerBank + 1));
}

TConfigField KeyMapTable(TForumData& data) {
  TConfigField f = MakeField("KeyMap", "MapCount", "\xb7\xb0\xcf\xaf\xcc\xdf", TConfigKind::Table,
                             TConfigRows{});  // ｷｰﾏｯﾌﾟ
  f.firstRow = 0;
  f.namedRows = true;
  f.cellsPerLine = 2;
  TConfigColumn name{"\xb7\xb0\xcf\xaf\xcc\xdf", "Name%d"};  // ｷｰﾏｯﾌﾟ
  f.columns.push_back(name);
  std::vector<std::string> defaults = {std::string(kDefaultKeyMapName)};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const std::string n = std::to_string(slot + 1);
    TConfigColumn type{"\x8e\xed\x97\xde", "%s\\F" + n + "-Type", TConfigKind::Choice,
                       SlotKinds()};  // 種類
    type.firstChoice = 1;
    type.initial = std::to_string(static_cast<int>(TFunctionData::DefaultType(slot)));
    TConfigColumn value{"\x93\xe0\x97\x65", "%s\\F" + n + "-Value"};  // 内容
    value.initial = std::string(TFunctionData::DefaultValue(slot));
    defaults.push_back(type.initial);
    defaults.push_back(value.initial);
    f.columns.push_back(std::move(type));
    f.columns.push_back(std::move(value));
    f.lineCaptions.push_back(SlotName(slot));
  }
  f.def = TConfigRows{defaults};
  f.get = [&data] {
    TConfigRows rows;
    for (int i = 0; i < data.keyMaps.GetCount(); ++i) {
      const TKeyMaps::TKeyMap& map = data.keyMaps[i];
      std::vector<std::string> row = {map.name};
      for (int slot = 0; slot < kSlotCount; ++slot) {
        row.push_back(std::to_string(static_cast<int>(map.keys[slot].type)));
        row.push_back(map.keys[slot].value);
      }
      rows.push_back(std::move(row));
    }
    return TConfigValue(rows);
  };
  f.set = [&data](const TConfigValue& v) {
    std::vector<TKeyMaps::TKeyMap> maps;
    for (const auto& row : std::get<TConfigRows>(v)) {
      TKeyMaps::TKeyMap map{row[0], {}};
      // A slot that keeps its kind and text keeps what it holds (the user and hint of a page).
      if (const TFunctionData* now = data.keyMaps.Find(row[0])) map.keys = *now;
      for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto type = static_cast<TSlotType>(std::atoi(row[1 + 2 * slot].c_str()));
        const std::string& value = row[2 + 2 * slot];
        if (map.keys[slot].type != type || map.keys[slot].value != value)
          map.keys.Assign(slot, type, value);
      }
      maps.push_back(std::move(map));
    }
    data.keyMaps.Assign(std::move(maps));
  };
  auto rules = std::make_shared<TRowRules>();
  rules->build = [](const std::vector<std::string>& names) {
    TKeyMaps maps;
    return std::all_of(names.begin(), names.end(),
                       [&](const std::string& n) { return maps.Add(n); });
  };
  // The input window needs one key map at least.
  rules->remove = [](const std::vector<std::string>& names, const std::string&) {
    return names.size() > 1;
  };
  rules->emptyName =
      "\xb7\xb0\xcf\xaf\xcc\xdf\x82\xcc\x96\xbc\x91\x4f\x82\xf0\x93\xfc\x82\xea\x82\xc4\x82\xad\x82"
      "\xbe\x82\xb3\x82\xa2\x81\x42";  // ｷｰﾏｯﾌﾟの名前を入れてください。
  rules->duplicate =
      "\xb7\xb0\xcf\xaf\xcc\xdf\x81\x75%"
      "s\x81\x76\x82\xcd\x82\xb7\x82\xc5\x82\xc9\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42";  // ｷｰﾏｯﾌﾟ「%s」はすでにあります。
  rules->undeletable =
      "\x8d\xc5\x8c\xe3\x82\xcc\xb7\xb0\xcf\xaf\xcc\xdf\x81\x75%"
      "s\x81\x76\x82\xcd\x8d\xed\x8f\x9c\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";  // 最後のｷｰﾏｯﾌﾟ「%s」は削除できません。
  rules->inUse = [&data](const TConfigForm&, const std::string& name) -> std::string {
    TDataSetPerForum forums;
    forums.Assign(data.forums);
    for (int i = 0; i < forums.GetCount(); ++i) {
      forums.SetIndex(i);
      if (forums.KeyMapName() == name)
        return "\xcc\xab\xb0\xd7\xd1\x81\x75" + forums.Name() +
               "\x81\x76\x82\xaa\x8e\x67\x82\xc1\x82\xc4\x82\xa2\x82\xe9\x82\xcc\x82\xc5\x81\x41"
               "\x8d\xed\x8f\x9c\x82\xe0\x96\xbc\x91\x4f\x82\xcc\x95\xcf\x8d\x58\x82\xe0\x82\xc5"
               "\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";  // ﾌｫｰﾗﾑ「
                                                            // 」が使っているので、削除も名前の変更もできません。
    }
    return {};
  };
  f.refusal = [rules](const TConfigForm& form, const TConfigValue& now, const TConfigValue& next) {
    return RowsRefusal(*rules, form, std::get<TConfigRows>(now), std::get<TConfigRows>(next));
  };
  return f;
}

// The shortcut texts offered: none, Ctrl with a key, Ctrl+Shift and Ctrl+Alt with a letter or a
// digit, the function keys with Ctrl or Shift, and whatever an item holds now.
std::vector<std::string> ShortCutChoices(const TMainMenu& menu) {
  std::vector<std::string> keys;
  for (char c = 'A'; c <= 'Z'; ++c) keys.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) keys.emplace_back(1, c);
  std::vector<std::string> choices = {""};
  for (const char* mod : {"Ctrl+", "Ctrl+Shift+", "Ctrl+Alt+"})
    for (const std::string& k : keys) choices.push_back(mod + k);
  for (const char* mod : {"Ctrl+", "Shift+", "Ctrl+Shift+"})
    for (int n = 1; n <= 12; ++n) choices.push_back(mod + ("F" + std::to_string(n)));
  for (const char* k : {"Tab", "Enter", "Space", "BkSp", "Ins", "Del", "Home", "End", "PgUp",
                        "PgDn", "Up", "Down", "Left", "Right"})
    choices.push_back(std::string("Ctrl+") + k);
  for (const TMenuItem& item : menu.Items())
    for (const std::string* s : {&item.shortCut, &item.builtInShortCut})
      if (!s->empty() && std::find(choices.begin(), choices.end(), *s) == choices.end())
        choices.push_back(*s);
  return choices;
}

TConfigField ShortCutTable(TMainMenu& menu) {
  const auto& names = TMainMenu::ShortCutNames();
  TConfigField f = MakeField("Etc", "",
                             "\x83\x81\x83\x6a\x83\x85\x81\x5b\x82\xcc\x83\x56\x83\x87\x81\x5b\x83"
                             "\x67\x83\x4a\x83\x62\x83\x67",
                             TConfigKind::Table, {});  // メニューのショートカット
  TConfigColumn column{"\x83\x56\x83\x87\x81\x5b\x83\x67\x83\x4a\x83\x62\x83\x67", "ShortCut-%d",
                       TConfigKind::Choice};  // ショートカット
  column.byName = true;
  column.choicesFrom = [&menu](const TConfigForm&) { return ShortCutChoices(menu); };
  column.choices = ShortCutChoices(menu);
  f.columns = {column};
  f.firstRow = 0;
  f.fixedRows = static_cast<int>(names.size());
  TConfigRows def;
  for (const std::string& name : names) {
    const TMenuItem* item = menu.Find(name);
    def.push_back({item->builtInShortCut});
    f.rowCaptions.push_back(MenuCaption(item->caption));
  }
  f.def = def;
  f.get = [&menu] {
    TConfigRows rows;
    for (const std::string& name : TMainMenu::ShortCutNames())
      rows.push_back({menu.Find(name)->shortCut});
    return TConfigValue(rows);
  };
  f.set = [&menu](const TConfigValue& v) {
    const auto& rows = std::get<TConfigRows>(v);
    const auto& names = TMainMenu::ShortCutNames();
    for (std::size_t n = 0; n < names.size(); ++n) menu.SetShortCutByName(names[n], rows[n][0]);
  };
  f.refusal = [&menu](const TConfigForm&, const TConfigValue&,
                      const TConfigValue& next) -> std::string {
    const auto& rows = std::get<TConfigRows>(next);
    const auto& names = TMainMenu::ShortCutNames();
    for (std::size_t n = 0; n < rows.size(); ++n) {
      const std::string& key = rows[n][0];
      if (key.empty()) continue;
      std::string other;
      for (std::size_t m = 0; m < n && other.empty(); ++m)
        if (rows[m][0] == key) other = names[m];
      // The items whose shortcuts are not reassigned keep theirs.
      for (const TMenuItem& item : menu.Items())
        if (other.empty() && item.shortCut == key &&
            std::find(names.begin(), names.end(), item.name) == names.end())
          other = item.name;
      if (!other.empty())
        return "\x81\x75" + MenuCaption(menu.Find(other)->caption) +
               "\x81\x76\x82\xc6\x81\x75" +  // 「 」と「
               MenuCaption(menu.Find(names[n])->caption) +
               "\x81\x76\x82\xcc\x83\x56\x83\x87\x81\x5b\x83\x67\x83\x4a\x83\x62\x83\x67"
               "\x81\x75" +
               key +  // 」のショートカット「
               "\x81\x76\x82\xaa\x8f\x64\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7"
               "\x81\x42";  // 」が重なっています。
    }
    return {};
  };
  return f;
}

}  // namespace

TConfigDialogParts KeyDialog(TCorvelApp& app) {
  TForumData& data = app.Forums();
  TConfigPage keys{"\xcc\xa7\xdd\xb8\xbc\xae\xdd\xb7\xb0", {KeyMapTable(data)}};  // ﾌｧﾝｸｼｮﾝｷｰ
  TConfigPage menu{"\x83\x56\x83\x87\x81\x5b\x83\x67\x83\x4a\x83\x62\x83\x67",
                   {ShortCutTable(app.Main().Menu())}};  // ショートカット
  TInputForm& form = app.Input();
  return {{std::move(keys), std::move(menu)}, [&form] {
            form.ForumChanged();
            form.MakeMainMenuMirror();
          }};
}

}  // namespace corvel
