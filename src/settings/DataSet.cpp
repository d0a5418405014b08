#include "settings/DataSet.h"

#include "log/Trace.h"
#include "settings/GenRegist.h"

namespace corvel {

bool TDataSet::AddRow(std::string_view name, int startChannel, std::string_view autoScrambleCode,
                      std::string_view defaultHandle) {
  TTraceScope trace('I', "TDataSet", "AddRow");
  TDataSetRow row;
  row.key = std::string(name);
  row.startChannel = std::to_string(startChannel);
  row.autoScrambleCode = std::string(autoScrambleCode);
  row.defaultHandle = std::string(defaultHandle);
  return Append(std::move(row));
}

bool TDataSet::DeleteRow(std::string_view name) {
  TTraceScope trace('I', "TDataSet", "DeleteRow");
  int row = IndexOf(name);
  if (row <= 0) return false;
  Erase(row);
  cursor_ = 0;
  return true;
}

bool TDataSet::SelectRow(std::string_view name) {
  int row = IndexOf(name);
  if (row < 0) return false;
  cursor_ = row;
  return true;
}

bool TDataSet::SetIndex(int row) {
  if (!IsRow(row)) return false;
  cursor_ = row;
  return true;
}

void TDataSet::Assign(const TDataSet& other) {
  rows_ = other.rows_;
  cursor_ = other.cursor_;
}

int TDataSet::StartChannel() const {
  int channel = 0;
  return ParseSettingInteger(StartChannelText(), channel) ? channel : 0;
}

}  // namespace corvel
