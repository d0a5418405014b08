// A settings window: pages of values, each named as the settings store names it, edited on a copy
// and handed to the windows that own them when OK is pressed. The windows keep their values and
// write them back when they are destroyed; a settings window never writes the store itself.
#pragma once

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Signal.h"
#include "platform/UiServices.h"
#include "settings/GenRegist.h"

namespace corvel {

enum class TConfigKind {
  Bool,     // a check box
  Integer,  // a number in [min, max]
  Choice,   // one of `choices`; the stored integer is its index
  Text,     // a line of text
  Folder,   // a folder path, with a browse button
  File,     // a file path, with a browse button (`filter` for the dialog)
  Color,    // a colour 0x00BBGGRR, with the colour dialog
  Font,     // a font (seven values under the font root), with the font dialog
  Table,    // rows of `columns`, each cell text; `fixedRows` > 0: that many rows, none added
};

// The rows of a table value: one text per column, integers and Booleans as the store writes them.
using TConfigRows = std::vector<std::vector<std::string>>;
using TConfigValue = std::variant<bool, int, std::string, TFontSpec, TConfigRows>;

class TConfigForm;

struct TConfigColumn {
  TConfigColumn(std::string caption = {}, std::string name = {},
                TConfigKind kind = TConfigKind::Text, std::vector<std::string> choices = {})
      : caption(std::move(caption)),
        name(std::move(name)),
        kind(kind),
        choices(std::move(choices)) {}

  std::string caption;
  // The value's name in the store, with %d for the row number ("AccentString%d") and %s for the
  // row's first cell, which names a sub-key ("%s\\PHeader").
  std::string name;
  TConfigKind kind = TConfigKind::Text;  // Text, Integer, Bool, Choice or File
  std::vector<std::string> choices;
  // Choice: the cell holds the choice's text rather than its number.
  bool byName = false;
  // Choice by number: the number stored for the first choice.
  int firstChoice = 0;
  // Choices that follow other values: taken again when the window opens and after every change.
  std::function<std::vector<std::string>(const TConfigForm&)> choicesFrom;
  // The cell of a row added; empty: blank, zero or the first choice.
  std::string initial;
};

struct TConfigField {
  std::string section;  // for a font, its sub-key under the font root
  std::string name;     // empty for a font; for a table the count value, or empty when fixed
  std::string caption;  // what the window shows
  TConfigKind kind = TConfigKind::Bool;
  TConfigValue def;  // what the owning window reads from an empty store
  // The value as its window holds it now, and the hand-over of an edited value.
  std::function<TConfigValue()> get;
  std::function<void(const TConfigValue&)> set;
  int min = INT_MIN, max = INT_MAX;      // Integer
  std::vector<std::string> choices;      // Choice
  std::string filter;                    // File, and a table's File columns
  std::vector<TConfigColumn> columns;    // Table
  int fixedRows = 0;                     // Table
  int firstRow = 1;                      // Table: the row number of the first row in value names
  std::vector<std::string> rowCaptions;  // Table: a caption per row (a fixed table)
  // Table: the rows are records shown one at a time, chosen by their first cell, and the other
  // cells are laid out `cellsPerLine` to a line, one line per entry of `lineCaptions`.
  int cellsPerLine = 0;
  std::vector<std::string> lineCaptions;
  // A further check of an edited value (a file-name part without a folder, ...).
  std::function<bool(const TConfigValue&)> valid;
  // Table: a row added takes the name the user gives as its first cell.
  bool namedRows = false;
  // The reason an edit from `now` to `next` is refused, shown to the user; empty: accepted.
  std::function<std::string(const TConfigForm& form, const TConfigValue& now,
                            const TConfigValue& next)>
      refusal;
};

struct TConfigPage {
  std::string caption;
  std::vector<TConfigField> fields;
};

// The stored text of a single value (Bool "1"/"0", numbers in decimal); empty for fonts and
// tables, which are several values.
std::string ConfigStoredText(const TConfigValue& value);

// A table cell's value name, relative to the field's section ("Name0", "DataSet0\\PHeader").
std::string ConfigCellName(const TConfigField& f, const TConfigColumn& c, int row,
                           const std::vector<std::string>& cells);

class TConfigForm {
 public:
  // `applied` runs after OK has handed the changed values over (a redraw, a reopened log).
  TConfigForm(std::string caption, std::vector<TConfigPage> pages, TUiServices& ui,
              std::function<void()> applied = {});

  const std::string& Caption() const { return caption_; }
  const std::vector<TConfigPage>& Pages() const { return pages_; }
  const TConfigField& Field(int page, int field) const { return pages_.at(page).fields.at(field); }
  // The page and field of a value (a font: its section and an empty name); nothing when the
  // window does not edit it.
  std::optional<std::pair<int, int>> Find(const std::string& section,
                                          const std::string& name) const;
  bool Visible() const { return visible_; }

  // Takes the copy from the windows and opens.
  void Show();
  const TConfigValue& Value(int page, int field) const { return values_.at(page).at(field); }
  // The value of the field of that section and name, or null.
  const TConfigValue* ValueOf(std::string_view section, std::string_view name) const;
  // False, and nothing changes, for a value of another kind, a number out of range, a choice
  // that is not offered, a table row of the wrong width or a fixed table's row count changed;
  // and for an edit the field refuses, whose reason the user is shown.
  bool SetValue(int page, int field, TConfigValue value);
  // The browse buttons: the platform's dialog for a folder, a file, a colour or a font, started
  // at the value; the choice becomes the value. False when cancelled.
  bool Browse(int page, int field);
  // The browse button of a table's file column: the file dialog, started at the cell's file,
  // and the file chosen becomes the cell. False when cancelled or for another kind of cell.
  bool BrowseCell(int page, int field, int row, int column);
  // "初期値に戻す": the page's values return to their defaults.
  // A table's row buttons. AddRow asks for the name when the field names its rows; RenameRow
  // asks for the new name. False when cancelled or refused.
  bool AddRow(int page, int field);
  bool DeleteRow(int page, int field, int row);
  bool RenameRow(int page, int field, int row);
  // "初期値に戻す": the page's values return to their defaults, but for a default its field
  // refuses, whose reason the user is shown.
  void RestoreDefaults(int page);
  bool Modified() const;
  // The changed values go to their windows, then `applied` runs; the window closes.
  void Ok();
  // The window closes; nothing changes.
  void Cancel();

  // The copy changed (Show, SetValue, Browse, RestoreDefaults).
  TSignal<> OnChanged;
  // The window opened or closed.
  TSignal<> OnVisibleChanged;

 private:
  bool Accepts(const TConfigField& f, const TConfigValue& v) const;
  void Close();
  void TakeChoices();

  std::string caption_;
  std::vector<TConfigPage> pages_;
  TUiServices& ui_;
  std::function<void()> applied_;
  std::vector<std::vector<TConfigValue>> values_, shown_;
  bool visible_ = false;
};

}  // namespace corvel

namespace corvel {

inline TConfigField MakeField(std::string section, std::string name, std::string caption,
                              TConfigKind kind, TConfigValue def) {
  TConfigField f;
  f.section = std::move(section);
  f.name = std::move(name);
  f.caption = std::move(caption);
  f.kind = kind;
  f.def = std::move(def);
  return f;
}

// Fields bound to a value a window keeps as a plain member.
inline TConfigField BoolField(std::string section, std::string name, std::string caption,
                              bool& member, bool def) {
  TConfigField f =
      MakeField(std::move(section), std::move(name), std::move(caption), TConfigKind::Bool, def);
  f.get = [&member] { return TConfigValue(member); };
  f.set = [&member](const TConfigValue& v) { member = std::get<bool>(v); };
  return f;
}

inline TConfigField IntField(std::string section, std::string name, std::string caption,
                             int& member, int def, int min, int max) {
  TConfigField f =
      MakeField(std::move(section), std::move(name), std::move(caption), TConfigKind::Integer, def);
  f.get = [&member] { return TConfigValue(member); };
  f.set = [&member](const TConfigValue& v) { member = std::get<int>(v); };
  f.min = min;
  f.max = max;
  return f;
}

inline TConfigField ChoiceField(std::string section, std::string name, std::string caption,
                                int& member, int def, std::vector<std::string> choices) {
  TConfigField f = IntField(std::move(section), std::move(name), std::move(caption), member, def, 0,
                            static_cast<int>(choices.size()) - 1);
  f.kind = TConfigKind::Choice;
  f.choices = std::move(choices);
  return f;
}

// kind: Text, Folder or File.
inline TConfigField TextField(std::string section, std::string name, std::string caption,
                              std::string& member, std::string def,
                              TConfigKind kind = TConfigKind::Text) {
  TConfigField f =
      MakeField(std::move(section), std::move(name), std::move(caption), kind, std::move(def));
  f.get = [&member] { return TConfigValue(member); };
  f.set = [&member](const TConfigValue& v) { member = std::get<std::string>(v); };
  return f;
}

inline TConfigField ColorField(std::string section, std::string name, std::string caption,
                               int& member, int def) {
  TConfigField f = IntField(std::move(section), std::move(name), std::move(caption), member, def,
                            INT_MIN, INT_MAX);
  f.kind = TConfigKind::Color;
  return f;
}

inline TConfigField FontField(std::string section, std::string caption, TFontSpec& member,
                              TFontSpec def) {
  TConfigField f =
      MakeField(std::move(section), "", std::move(caption), TConfigKind::Font, std::move(def));
  f.get = [&member] { return TConfigValue(member); };
  f.set = [&member](const TConfigValue& v) { member = std::get<TFontSpec>(v); };
  return f;
}

// A field whose window offers a getter and a setter.
template <class T>
TConfigField AccessorField(std::string section, std::string name, std::string caption,
                           TConfigKind kind, T def, std::function<T()> get,
                           std::function<void(const T&)> set) {
  TConfigField f =
      MakeField(std::move(section), std::move(name), std::move(caption), kind, std::move(def));
  f.get = [get = std::move(get)] { return TConfigValue(get()); };
  f.set = [set = std::move(set)](const TConfigValue& v) { set(std::get<T>(v)); };
  return f;
}

}  // namespace corvel
