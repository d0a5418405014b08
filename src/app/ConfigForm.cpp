#include "app/ConfigForm.h"

#include <algorithm>
#include <cstdint>

#include "log/Trace.h"

namespace corvel {

namespace {

constexpr const char* kClass = "TConfigForm";

// "フォルダの選択", "ファイルを開く"
constexpr const char* kFolderTitle = "\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xcc\x91\x49\x91\xf0";
constexpr const char* kFileTitle = "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x8a\x4a\x82\xad";

bool ValidCell(const TConfigColumn& c, const std::string& text) {
  int n = 0;
  switch (c.kind) {
    case TConfigKind::Integer:
      return ParseSettingInteger(text, n);
    case TConfigKind::Bool:
      return text == "0" || text == "1";
    case TConfigKind::Choice:
      if (c.byName) return std::find(c.choices.begin(), c.choices.end(), text) != c.choices.end();
      return ParseSettingInteger(text, n) && n >= c.firstChoice &&
             n - c.firstChoice < static_cast<int>(c.choices.size());
    default:
      return true;
  }
}

}  // namespace

std::string ConfigStoredText(const TConfigValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "1" : "0";
  if (const int* n = std::get_if<int>(&value)) return std::to_string(*n);
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

std::string ConfigCellName(const TConfigField& f, const TConfigColumn& c, int row,
                           const std::vector<std::string>& cells) {
  std::string name;
  for (std::size_t i = 0; i < c.name.size(); ++i) {
    if (c.name[i] == '%' && i + 1 < c.name.size() && c.name[i + 1] == 'd') {
      name += std::to_string(row + f.firstRow);
      ++i;
    } else if (c.name[i] == '%' && i + 1 < c.name.size() && c.name[i + 1] == 's') {
      name += cells.empty() ? std::string() : cells.front();
      ++i;
    } else {
      name += c.name[i];
    }
  }
  return name;
}

TConfigForm::TConfigForm(std::string caption, std::vector<TConfigPage> pages, TUiServices& ui,
                         std::function<void()> applied)
    : caption_(std::move(caption)),
      pages_(std::move(pages)),
      ui_(ui),
      applied_(std::move(applied)) {
  for (const TConfigPage& p : pages_) {
    values_.emplace_back();
    for (const TConfigField& f : p.fields) values_.back().push_back(f.def);
  }
  shown_ = values_;
}

void TConfigForm::TakeChoices() {
  for (TConfigPage& p : pages_)
    for (TConfigField& f : p.fields)
      for (TConfigColumn& c : f.columns)
        if (c.choicesFrom) c.choices = c.choicesFrom(*this);
}

void TConfigForm::Show() {
  TTraceScope scope('C', kClass, "Show");
  for (std::size_t p = 0; p < pages_.size(); ++p)
    for (std::size_t f = 0; f < pages_[p].fields.size(); ++f) {
      const TConfigField& field = pages_[p].fields[f];
      values_[p][f] = field.get ? field.get() : field.def;
    }
  shown_ = values_;
  TakeChoices();
  const bool opened = !visible_;
  visible_ = true;
  OnChanged();
  if (opened) OnVisibleChanged();
}

const TConfigValue* TConfigForm::ValueOf(std::string_view section, std::string_view name) const {
  for (std::size_t p = 0; p < pages_.size(); ++p)
    for (std::size_t f = 0; f < pages_[p].fields.size(); ++f)
      if (pages_[p].fields[f].section == section && pages_[p].fields[f].name == name)
        return &values_[p][f];
  return nullptr;
}

bool TConfigForm::Accepts(const TConfigField& f, const TConfigValue& v) const {
  switch (f.kind) {
    case TConfigKind::Bool:
      return std::holds_alternative<bool>(v);
    case TConfigKind::Integer: {
      const int* n = std::get_if<int>(&v);
      return n && *n >= f.min && *n <= f.max;
    }
    case TConfigKind::Choice: {
      const int* n = std::get_if<int>(&v);
      return n && *n >= 0 && *n < static_cast<int>(f.choices.size());
    }
    case TConfigKind::Color: {
      const int* n = std::get_if<int>(&v);
      if (!n) return false;
      // An RGB colour, or a system colour (0x80000000 plus its index).
      const auto u = static_cast<std::uint32_t>(*n);
      return u <= 0xFFFFFFu || (u & 0xFF000000u) == 0x80000000u;
    }
    case TConfigKind::Text:
    case TConfigKind::Folder:
    case TConfigKind::File:
      return std::holds_alternative<std::string>(v);
    case TConfigKind::Font:
      return std::holds_alternative<TFontSpec>(v);
    case TConfigKind::Table: {
      const TConfigRows* rows = std::get_if<TConfigRows>(&v);
      if (!rows) return false;
      if (f.fixedRows > 0 && static_cast<int>(rows->size()) != f.fixedRows) return false;
      for (const auto& row : *rows) {
        if (row.size() != f.columns.size()) return false;
        for (std::size_t c = 0; c < row.size(); ++c)
          if (!ValidCell(f.columns[c], row[c])) return false;
      }
      return true;
    }
  }
  return false;
}

bool TConfigForm::SetValue(int page, int field, TConfigValue value) {
  const TConfigField& f = Field(page, field);
  if (!Accepts(f, value) || (f.valid && !f.valid(value))) {
    Tracer().TraceMessage('C', "SetValue refused: " + f.section + "\\" + f.name);
    return false;
  }
  TConfigValue& slot = values_[page][field];
  if (slot == value) return true;
  if (f.refusal) {
    const std::string reason = f.refusal(*this, slot, value);
    if (!reason.empty()) {
      Tracer().TraceMessage('C', "SetValue refused: " + f.section + "\\" + f.name);
      ui_.MessageBox(reason, caption_, TMsgButtons::Ok, TMsgIcon::Warning);
      return false;
    }
  }
  slot = std::move(value);
  TakeChoices();
  OnChanged();
  return true;
}

std::optional<std::pair<int, int>> TConfigForm::Find(const std::string& section,
                                                     const std::string& name) const {
  for (std::size_t p = 0; p < pages_.size(); ++p)
    for (std::size_t f = 0; f < pages_[p].fields.size(); ++f)
      if (pages_[p].fields[f].section == section && pages_[p].fields[f].name == name)
        return std::pair<int, int>(static_cast<int>(p), static_cast<int>(f));
  return std::nullopt;
}

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool TConfigForm::BrowseCell(int page, int field, int row, int column) {
  const TConfigField& f = Field(page, field);
  if (f.kind != TConfigKind::Table || column < 0 || column >= static_cast<int>(f.columns.size()) ||
      f.columns[column].kind != TConfigKind::File)
    return false;
  TConfigRows rows = std::get<TConfigRows>(Value(page, field));
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  std::string& cell = rows[row][column];
  auto file = ui_.OpenFileDialog(kFileTitle, f.filter, FolderOf(cell));
  if (!file) return false;
  cell = *file;
  return SetValue(page, field, std::move(rows));
}

bool TConfigForm::Browse(int page, int field) {
  const TConfigField& f = Field(page, field);
  const TConfigValue& now = Value(page, field);
  std::optional<TConfigValue> chosen;
  switch (f.kind) {
    case TConfigKind::Folder:
      if (auto path = ui_.ChooseFolder(kFolderTitle, std::get<std::string>(now))) chosen = *path;
      break;
    case TConfigKind::File: {
      const std::string folder = FolderOf(std::get<std::string>(now));
      if (auto file = ui_.OpenFileDialog(kFileTitle, f.filter, folder)) chosen = *file;
      break;
    }
    case TConfigKind::Color:
      if (auto c = ui_.ChooseColor(static_cast<std::uint32_t>(std::get<int>(now))))
        chosen = static_cast<int>(*c & 0xFFFFFFu);
      break;
    case TConfigKind::Font: {
      const TFontSpec& font = std::get<TFontSpec>(now);
      const TFontChoice initial{font.name, font.size, font.bold, font.italic,
                                static_cast<std::uint32_t>(font.color)};
      if (auto c = ui_.ChooseFont(initial)) {
        TFontSpec next = font;
        if (c->name != font.name) next.name = c->name;
        if (c->pointSize != font.size) {
          next.size = c->pointSize;
          // The height follows the size at 96 dots per inch, as the store writes both.
          next.height = -(c->pointSize * 96 + 36) / 72;
        }
        next.bold = c->bold;
        next.italic = c->italic;
        next.color = static_cast<int>(c->color & 0xFFFFFFu);
        chosen = next;
      }
      break;
    }
    default:
      return false;
  }
  return chosen && SetValue(page, field, std::move(*chosen));
}

bool TConfigForm::AddRow(int page, int field) {
  const TConfigField& f = Field(page, field);
  TConfigRows rows = std::get<TConfigRows>(Value(page, field));
  std::vector<std::string> row;
  for (const TConfigColumn& c : f.columns) {
    if (!c.initial.empty())
      row.push_back(c.initial);
    else if (c.kind == TConfigKind::Text || c.kind == TConfigKind::File)
      row.emplace_back();
    else if (c.kind == TConfigKind::Choice && c.byName)
      row.push_back(c.choices.empty() ? std::string() : c.choices.front());
    else
      row.push_back(std::to_string(c.kind == TConfigKind::Choice ? c.firstChoice : 0));
  }
  if (f.namedRows && !row.empty()) {
    std::optional<std::string> name = ui_.Prompt(caption_, f.columns.front().caption, {});
    if (!name || name->empty()) return false;
    row.front() = *name;
  }
  rows.push_back(std::move(row));
  return SetValue(page, field, std::move(rows));
}

bool TConfigForm::DeleteRow(int page, int field, int row) {
  TConfigRows rows = std::get<TConfigRows>(Value(page, field));
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  rows.erase(rows.begin() + row);
  return SetValue(page, field, std::move(rows));
}

bool TConfigForm::RenameRow(int page, int field, int row) {
  const TConfigField& f = Field(page, field);
  TConfigRows rows = std::get<TConfigRows>(Value(page, field));
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].empty()) return false;
  std::optional<std::string> name =
      ui_.Prompt(caption_, f.columns.front().caption, rows[row].front());
  if (!name || name->empty()) return false;
  rows[row].front() = *name;
  return SetValue(page, field, std::move(rows));
}

void TConfigForm::RestoreDefaults(int page) {
  bool changed = false;
  for (std::size_t f = 0; f < pages_.at(page).fields.size(); ++f) {
    TConfigValue& slot = values_[page][f];
    const TConfigField& field = pages_[page].fields[f];
    if (slot == field.def) continue;
    // A default the field refuses now (the forums in use, the last ID) is not taken.
    if (field.refusal) {
      const std::string reason = field.refusal(*this, slot, field.def);
      if (!reason.empty()) {
        ui_.MessageBox(reason, caption_, TMsgButtons::Ok, TMsgIcon::Warning);
        continue;
      }
    }
    slot = field.def;
    changed = true;
  }
  if (!changed) return;
  TakeChoices();
  OnChanged();
}

bool TConfigForm::Modified() const {
  return values_ != shown_;
}

void TConfigForm::Ok() {
  TTraceScope scope('C', kClass, "Ok");
  bool changed = false;
  for (std::size_t p = 0; p < pages_.size(); ++p)
    for (std::size_t f = 0; f < pages_[p].fields.size(); ++f) {
      if (values_[p][f] == shown_[p][f]) continue;
      const TConfigField& field = pages_[p].fields[f];
      if (field.set) field.set(values_[p][f]);
      changed = true;
    }
  shown_ = values_;
  if (changed && applied_) applied_();
  Close();
}

void TConfigForm::Cancel() {
  values_ = shown_;
  Close();
}

void TConfigForm::Close() {
  if (!visible_) return;
  visible_ = false;
  OnVisibleChanged();
}

}  // namespace corvel
