// The user's own IDs: for each, its charge course and the user's staff role in the forum.
#pragma once

#include <string>
#include <string_view>

#include "settings/KeyedRows.h"

namespace corvel {

// The staff role as it is passed in and out: 0 "None", 1 "SubSys", 2 "SysOp".
enum TForumStaff { fsNone = 0, fsSubSys = 1, fsSysOp = 2 };

struct TIDRow {
  std::string key;
  std::string chargeType = "0";  // decimal text
  std::string staff = "None";    // "None", "SubSys" or "SysOp"
};

class TDataSetPerID : public TKeyedRows<TIDRow> {
 public:
  // Appends an ID; refused when it is present.
  bool AddRow(std::string_view id, int chargeType, int staff);
  // Refused for an absent ID and while only one row is left. Deleting the cursor row moves the
  // cursor to row 0; a cursor below the deleted row stays on its own row.
  bool DeleteRow(std::string_view id);
  // An absent ID moves the cursor to row 0.
  bool SelectRow(std::string_view id);
  // A row outside the list answers false and moves the cursor to row 0.
  bool SetIndex(int row);
  void Assign(const TDataSetPerID& other);

  const std::string& ID() const { return Name(); }
  bool SetID(std::string_view id) { return Rename(id); }
  // The charge course (an index into the charge table); 0 when the text is not a number.
  int ChargeType() const;
  void SetChargeType(int type) { Set(&TIDRow::chargeType, std::to_string(type)); }
  // Any role text other than "SubSys" and "SysOp" reads as 0.
  int ForumStaff() const;
  void SetForumStaff(int staff) { Set(&TIDRow::staff, StaffText(staff)); }

  static std::string_view StaffText(int staff);
  static int StaffNumber(std::string_view text);
};

}  // namespace corvel
