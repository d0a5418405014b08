#include "settings/DataSetPerForum.h"

#include "log/Trace.h"

namespace corvel {

bool TDataSetPerForum::AddRow(std::string_view name) {
  TTraceScope trace('I', "TDataSetPerForum", "AddRow");
  TForumRow row;
  row.key = std::string(name);
  return Append(std::move(row));
}

bool TDataSetPerForum::DeleteRow(std::string_view name) {
  TTraceScope trace('I', "TDataSetPerForum", "DeleteRow");
  int row = IndexOf(name);
  if (row <= 0) return false;
  Erase(row);
  cursor_ = 0;
  return true;
}

bool TDataSetPerForum::SelectRow(std::string_view name) {
  int row = IndexOf(name);
  if (row < 0) return false;
  cursor_ = row;
  return true;
}

bool TDataSetPerForum::SetIndex(int row) {
  cursor_ = IsRow(row) ? row : -1;
  return cursor_ >= 0;
}

void TDataSetPerForum::Assign(const TDataSetPerForum& other) {
  rows_ = other.rows_;
  cursor_ = other.cursor_;
}

}  // namespace corvel
