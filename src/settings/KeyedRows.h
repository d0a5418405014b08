// The shape shared by the data-set containers: rows keyed by their first column, one of them
// under a cursor. Getters answer an empty text and setters do nothing while the cursor is on no
// row.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvel {

// Equal without regard to the case of ASCII letters; the second byte of a double-byte character
// is compared as it is.
bool SameKeyText(std::string_view a, std::string_view b);

template <class TRow>
class TKeyedRows {
 public:
  int IndexOf(std::string_view key) const {
    for (size_t i = 0; i < rows_.size(); ++i)
      if (SameKeyText(rows_[i].key, key)) return static_cast<int>(i);
    return -1;
  }
  bool Exists(std::string_view key) const { return IndexOf(key) >= 0; }
  int GetCount() const { return static_cast<int>(rows_.size()); }
  // The cursor row; -1 for none.
  int Index() const { return cursor_; }
  // The key column, for a selection box.
  void AssignNamesTo(std::vector<std::string>& names) const {
    names.clear();
    for (const auto& row : rows_) names.push_back(row.key);
  }
  void Clear() {
    rows_.clear();
    cursor_ = -1;
  }
  const std::string& Name() const { return Get(&TRow::key); }

 protected:
  bool IsRow(int row) const { return row >= 0 && row < GetCount(); }
  const TRow* Current() const { return IsRow(cursor_) ? &rows_[cursor_] : nullptr; }
  TRow* Current() { return IsRow(cursor_) ? &rows_[cursor_] : nullptr; }

  const std::string& Get(std::string TRow::*column) const {
    static const std::string kNone;
    const TRow* row = Current();
    return row ? row->*column : kNone;
  }
  void Set(std::string TRow::*column, std::string_view text) {
    if (TRow* row = Current()) row->*column = std::string(text);
  }
  // Appends the row and moves the cursor to it; refused when its key is present.
  bool Append(TRow row) {
    if (Exists(row.key)) return false;
    rows_.push_back(std::move(row));
    cursor_ = GetCount() - 1;
    return true;
  }
  void Erase(int row) { rows_.erase(rows_.begin() + row); }
  // Renames the cursor row; refused when another row has that key.
  bool Rename(std::string_view key) {
    int other = IndexOf(key);
    if (!Current() || (other >= 0 && other != cursor_)) return false;
    Current()->key = std::string(key);
    return true;
  }

  std::vector<TRow> rows_;
  int cursor_ = -1;
};

}  // namespace corvel
