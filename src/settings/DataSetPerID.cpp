#include "settings/DataSetPerID.h"

#include "log/Trace.h"
#include "settings/GenRegist.h"

namespace corvel {

std::string_view TDataSetPerID::StaffText(int staff) {
  switch (staff) {
    case fsSubSys:
      return "SubSys";
    case fsSysOp:
      return "SysOp";
    default:
      return "None";
  }
}

int TDataSetPerID::StaffNumber(std::string_view text) {
  if (text == "SubSys") return fsSubSys;
  if (text == "SysOp") return fsSysOp;
  return fsNone;
}

bool TDataSetPerID::AddRow(std::string_view id, int chargeType, int staff) {
  TTraceScope trace('I', "TDataSetPerID", "AddRow");
  TIDRow row;
  row.key = std::string(id);
  row.chargeType = std::to_string(chargeType);
  row.staff = std::string(StaffText(staff));
  return Append(std::move(row));
}

bool TDataSetPerID::DeleteRow(std::string_view id) {
  TTraceScope trace('I', "TDataSetPerID", "DeleteRow");
  int row = IndexOf(id);
  if (row < 0 || GetCount() <= 1) return false;
  Erase(row);
  if (row == cursor_)
    cursor_ = 0;
  else if (row < cursor_)
    --cursor_;
  return true;
}

bool TDataSetPerID::SelectRow(std::string_view id) {
  int row = IndexOf(id);
  cursor_ = row < 0 ? 0 : row;
  return row >= 0;
}

bool TDataSetPerID::SetIndex(int row) {
  cursor_ = IsRow(row) ? row : 0;
  return IsRow(row);
}

void TDataSetPerID::Assign(const TDataSetPerID& other) {
  rows_ = other.rows_;
  cursor_ = other.cursor_;
}

int TDataSetPerID::ChargeType() const {
  int type = 0;
  return ParseSettingInteger(Get(&TIDRow::chargeType), type) ? type : 0;
}

int TDataSetPerID::ForumStaff() const {
  return StaffNumber(Get(&TIDRow::staff));
}

}  // namespace corvel
