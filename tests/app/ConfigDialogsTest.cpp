// Every settings window over the running application: each value starts at its default, an edit
// reaches the settings file under its section and name when the program ends and is there again
// at the next start; and every value the windows keep belongs to one window.
#include "app/ConfigDialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "HeadlessAppFixture.h"

namespace corvel {
namespace {

constexpr auto CU = THiveRoot::CurrentUser;
const std::string kRoot = "Software\\tav\\Corvel\\";
const std::string kFontRoot = "Software\\tav\\Corvel\\Font\\";

// The values the windows keep for themselves, set where they are used rather than in a settings
// window: window bounds and column widths (dragged), sort orders (header clicks), list cursors
// and counts, what the Show menu and the window buttons switch, the navigation's and the
// engine's own choices, and the program's own bookkeeping.
const char* const kKeptByTheWindows[] = {
    R"(Window\\.*)",
    R"(Column\\.*)",
    R"(Etc\\(A|P|U|PI)-Sort(Column|Dir))",
    R"(View\\(AllViewer|IDPickViewer|MainForm|UserForm|PageForm|TerminalForm|IDList|IDMode|ViewPrior|LockWindow|MultiRePageForm))",
    R"(View\\Group[A-Z])",
    R"(View\\(TerminalHeight|AllViewerHeight|PI-Width|PI-Height))",
    R"(Etc\\(ChatMode|Engine|HiLevelConfig|UserFormButton|U-AllUserButton|U-UserButton[A-E]?|U-CheckGroup|U-Scrambled|AutoReplyPage))",
    R"(FaceMark\\.*)",
    R"(AutoPilot\\.*)",
    R"(Directory\\OnExecuting)",
    R"(Forum\\ForumPos)",
    // The Etc menu's "MotionEnable" and the page window's own menu switch these.
    R"(View\\(IgnoreMotion|P-VerticalView))",
};


bool Matches(const char* const* patterns, std::size_t n, const std::string& value) {
  for (std::size_t i = 0; i < n; ++i)
    if (std::regex_match(value, std::regex(patterns[i]))) return true;
  return false;
}

class ConfigDialogsTest : public test::THeadlessAppFixture {
 protected:
  ConfigDialogsTest() {
    for (const char* f : {"logs", "uploads"}) mkdir(dir.File(f).c_str(), 0700);
    std::ofstream(dir.File("home/sound.wav")) << "RIFF";
  }
  static void Close(std::unique_ptr<TCorvelApp>& app) {
    ASSERT_TRUE(app->CloseRequest(true));
    app.reset();
  }
  std::optional<std::string> OnDisk(const std::string& key, const std::string& name) {
    std::optional<THiveValue> v = THive(path).ReadValue(CU, key, name);
    if (!v) return std::nullopt;
    return v->data;
  }
  // A value the field can take that differs from `now`.
  TConfigValue Changed(const TConfigField& f, const TConfigValue& now) {
    switch (f.kind) {
      case TConfigKind::Bool:
        return !std::get<bool>(now);
      case TConfigKind::Integer: {
        const int n = std::get<int>(now);
        return n < f.max ? n + 1 : n - 1;
      }
      case TConfigKind::Choice:
        return (std::get<int>(now) + 1) % static_cast<int>(f.choices.size());
      case TConfigKind::Text:
        return std::get<std::string>(now) + "Q";
      case TConfigKind::Folder:
        return dir.File(f.name == "UploadFolder" ? "uploads" : "logs");
      case TConfigKind::File:
        return dir.File("home/sound.wav");
      case TConfigKind::Color:
        return std::get<int>(now) == 0x123456 ? 0x654321 : 0x123456;
      case TConfigKind::Font: {
        TFontSpec font = std::get<TFontSpec>(now);
        font.size += 2;
        font.height -= 3;
        font.bold = !font.bold;
        font.color = font.color == 0x0000FF ? 0x00FF00 : 0x0000FF;
        return font;
      }
      case TConfigKind::Table: {
        TConfigRows rows = std::get<TConfigRows>(now);
        std::vector<std::string> row;
        for (const TConfigColumn& c : f.columns) {
          if (c.kind == TConfigKind::File)
            row.push_back(dir.File("home/sound.wav"));
          else if (c.kind == TConfigKind::Text)
            row.push_back("w");
          else if (c.kind == TConfigKind::Choice && c.byName)
            row.push_back(c.choices.front());
          else if (c.kind == TConfigKind::Choice)
            row.push_back(std::to_string(c.firstChoice + (c.choices.size() > 1 ? 1 : 0)));
          else
            row.push_back("1");
        }
        if (f.fixedRows > 0)
          rows.at(0) = row;
        else
          rows.push_back(row);
        return rows;
      }
    }
    return now;
  }
  // The field's value as the settings file holds it, checked against `want`.
  void ExpectStored(const TConfigField& f, const TConfigValue& want) {
    const std::string where = f.section + "\\" + f.name;
    if (f.kind == TConfigKind::Font) {
      const TFontSpec& font = std::get<TFontSpec>(want);
      const std::string key = kFontRoot + f.section;
      EXPECT_EQ(OnDisk(key, "Size"), std::to_string(font.size)) << where;
      EXPECT_EQ(OnDisk(key, "Height"), std::to_string(font.height)) << where;
      EXPECT_EQ(OnDisk(key, "Bold"), font.bold ? "1" : "0") << where;
      EXPECT_EQ(OnDisk(key, "Color"), std::to_string(font.color)) << where;
      EXPECT_EQ(OnDisk(key, "Name"), font.name) << where;
    } else if (f.kind == TConfigKind::Table) {
      const TConfigRows& rows = std::get<TConfigRows>(want);
      if (!f.name.empty()) {
        // The count may include a leading entry the table does not show.
        const std::optional<std::string> count = OnDisk(kRoot + f.section, f.name);
        ASSERT_TRUE(count) << where;
        EXPECT_GE(std::stoi(*count), static_cast<int>(rows.size())) << where;
      }
      for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < f.columns.size(); ++c) {
          // A name may lie in a sub-key of the section ("DataSet0\\PHeader").
          const std::string name = ConfigCellName(f, f.columns[c], static_cast<int>(r), rows[r]);
          const std::size_t cut = name.rfind('\\');
          const std::string key =
              kRoot + f.section + (cut == std::string::npos ? "" : "\\" + name.substr(0, cut));
          EXPECT_EQ(OnDisk(key, cut == std::string::npos ? name : name.substr(cut + 1)), rows[r][c])
              << f.section << "\\" << name;
        }
    } else {
      EXPECT_EQ(OnDisk(kRoot + f.section, f.name), ConfigStoredText(want)) << where;
    }
  }

};

TEST_F(ConfigDialogsTest, EveryMenuItemOpensItsWindowWithTheMenusCaption) {
  auto app = MakeApp();
  TConfigDialogs dialogs(*app);
  for (const TConfigDialogEntry& entry : TConfigDialogs::Entries()) {
    ASSERT_TRUE(dialogs.Show(entry.menuItem)) << entry.menuItem;
    TConfigForm* form = dialogs.Form(entry.menuItem);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->Caption(), MenuCaption(app->Main().Menu().Find(entry.menuItem)->caption));
    EXPECT_EQ(form->Caption().find("(&"), std::string::npos);
    form->Cancel();
  }
  EXPECT_EQ(dialogs.Form("Version1"), nullptr);
  Close(app);
}

// Each window in turn: the defaults of an empty settings file, every value edited, the program
// ended and started again.
TEST_F(ConfigDialogsTest, EveryValueStartsAtItsDefaultAndRoundTripsThroughTheSettingsFile) {
  for (const TConfigDialogEntry& entry : TConfigDialogs::Entries()) {
    SCOPED_TRACE(entry.menuItem);
    std::remove(path.c_str());
    auto app = MakeApp();
    std::vector<std::vector<TConfigValue>> edited;
    {
      TConfigDialogs dialogs(*app);
      TConfigForm& form = *dialogs.Form(entry.menuItem);
      form.Show();
      for (int p = 0; p < static_cast<int>(form.Pages().size()); ++p) {
        edited.emplace_back();
        for (int i = 0; i < static_cast<int>(form.Pages()[p].fields.size()); ++i) {
          const TConfigField& f = form.Field(p, i);
          EXPECT_EQ(form.Value(p, i), f.def) << f.section << "\\" << f.name;
          TConfigValue next = Changed(f, form.Value(p, i));
          EXPECT_TRUE(form.SetValue(p, i, next)) << f.section << "\\" << f.name;
          edited.back().push_back(form.Value(p, i));
        }
      }
      form.Ok();
    }
    Close(app);
    {
      TConfigDialogs probe(*(app = MakeApp()));
      TConfigForm& form = *probe.Form(entry.menuItem);
      for (int p = 0; p < static_cast<int>(form.Pages().size()); ++p)
        for (int i = 0; i < static_cast<int>(form.Pages()[p].fields.size()); ++i)
          ExpectStored(form.Field(p, i), edited[p][i]);
      form.Show();
      for (int p = 0; p < static_cast<int>(form.Pages().size()); ++p)
        for (int i = 0; i < static_cast<int>(form.Pages()[p].fields.size()); ++i)
          EXPECT_EQ(form.Value(p, i), edited[p][i])
              << form.Field(p, i).section << "\\" << form.Field(p, i).name;
    }
    Close(app);
  }
}

// What the windows write at exit, section by section, against what the settings windows edit.
TEST_F(ConfigDialogsTest, EveryValueTheWindowsKeepBelongsToOneSettingsWindow) {
  auto app = MakeApp();
  std::map<std::string, std::string> owner;  // value -> the menu item of its window
  std::vector<std::pair<std::regex, std::string>> tableRows;
  {
    TConfigDialogs dialogs(*app);
    for (const TConfigDialogEntry& entry : TConfigDialogs::Entries()) {
      for (const TConfigPage& page : dialogs.Form(entry.menuItem)->Pages())
        for (const TConfigField& f : page.fields) {
          std::vector<std::string> names;
          if (f.kind == TConfigKind::Font) {
            for (const char* v : {"Color", "Height", "Name", "Pitch", "Size", "Bold", "Italic"})
              names.push_back("Font\\" + f.section + "\\" + v);
          } else {
            if (!f.name.empty()) names.push_back(f.section + "\\" + f.name);
            for (const TConfigColumn& c : f.columns) {
              std::string pattern = std::regex_replace(f.section + "\\" + c.name,
                                                       std::regex(R"([\\.()\[\]+*?^$|{}])"),
                                                       R"(\$&)");
              pattern = std::regex_replace(pattern, std::regex("%d"), "[0-9]+");
              pattern = std::regex_replace(pattern, std::regex("%s"), R"([^\\]+)");
              tableRows.emplace_back(std::regex(pattern), entry.menuItem);
            }
          }
          for (const std::string& n : names) {
            auto [it, fresh] = owner.emplace(n, entry.menuItem);
            EXPECT_TRUE(fresh) << n << " is in " << it->second << " and " << entry.menuItem;
          }
        }
    }
  }
  Close(app);

  std::vector<std::string> written;
  THive file(path);
  std::function<void(const std::string&)> walk = [&](const std::string& sub) {
    const std::string key = kRoot + sub;
    for (const std::string& name : file.ValueNames(CU, key.substr(0, key.size() - 1)))
      written.push_back(sub + name);
    for (const std::string& child : file.SubKeys(CU, key.substr(0, key.size() - 1)))
      walk(sub + child + "\\");
  };
  walk("");
  ASSERT_GT(written.size(), 100u);
  for (const std::string& value : written) {
    const bool edited = owner.count(value) ||
                        std::any_of(tableRows.begin(), tableRows.end(),
                                    [&](const auto& t) { return std::regex_match(value, t.first); });
    const bool kept = Matches(kKeptByTheWindows, std::size(kKeptByTheWindows), value);
    EXPECT_TRUE(edited || kept) << value << " belongs to no settings window";
    EXPECT_FALSE(edited && kept) << value << " is edited and kept by its window";
  }
}

}  // namespace
}  // namespace corvel
