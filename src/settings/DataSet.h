// The data sets: named bundles of the texts that shape what the user sends (the frame around a
// page, the frame around a handle when addressing someone), the channel to start in, an
// automatic scramble code and the default handle.
#pragma once

#include <string>
#include <string_view>

#include "settings/KeyedRows.h"

namespace corvel {

constexpr std::string_view kDefaultDataSetName = "DataSet0";
constexpr std::string_view kDefaultPHeader = "(%p:%h)";
constexpr std::string_view kDefaultHHeader = "\x81\x84";          // "＞"
constexpr std::string_view kDefaultHFooter = "\x82\xb3\x82\xf1";  // "さん"
constexpr int kDefaultStartChannel = 1;

struct TDataSetRow {
  std::string key;
  std::string pHeader{kDefaultPHeader};
  std::string pFooter;
  std::string hHeader{kDefaultHHeader};
  std::string hFooter{kDefaultHFooter};
  std::string startChannel = std::to_string(kDefaultStartChannel);  // decimal text
  std::string autoScrambleCode;
  std::string defaultHandle;
};

class TDataSet : public TKeyedRows<TDataSetRow> {
 public:
  // Appends a data set with the default frames; refused when the name is present.
  bool AddRow(std::string_view name, int startChannel, std::string_view autoScrambleCode,
              std::string_view defaultHandle);
  // The first data set and an absent name are refused; the cursor then goes to row 0.
  bool DeleteRow(std::string_view name);
  // An absent name leaves the cursor where it is.
  bool SelectRow(std::string_view name);
  // A row outside the list answers false and leaves the cursor where it is.
  bool SetIndex(int row);
  void Assign(const TDataSet& other);

  bool SetName(std::string_view name) { return Rename(name); }
  const std::string& PHeader() const { return Get(&TDataSetRow::pHeader); }
  void SetPHeader(std::string_view text) { Set(&TDataSetRow::pHeader, text); }
  const std::string& PFooter() const { return Get(&TDataSetRow::pFooter); }
  void SetPFooter(std::string_view text) { Set(&TDataSetRow::pFooter, text); }
  const std::string& HHeader() const { return Get(&TDataSetRow::hHeader); }
  void SetHHeader(std::string_view text) { Set(&TDataSetRow::hHeader, text); }
  const std::string& HFooter() const { return Get(&TDataSetRow::hFooter); }
  void SetHFooter(std::string_view text) { Set(&TDataSetRow::hFooter, text); }
  // The start channel's text as a number; 0 when it is not one.
  int StartChannel() const;
  void SetStartChannel(int channel) { Set(&TDataSetRow::startChannel, std::to_string(channel)); }
  const std::string& StartChannelText() const { return Get(&TDataSetRow::startChannel); }
  void SetStartChannelText(std::string_view text) { Set(&TDataSetRow::startChannel, text); }
  const std::string& AutoScrambleCode() const { return Get(&TDataSetRow::autoScrambleCode); }
  void SetAutoScrambleCode(std::string_view text) { Set(&TDataSetRow::autoScrambleCode, text); }
  const std::string& DefaultHandle() const { return Get(&TDataSetRow::defaultHandle); }
  void SetDefaultHandle(std::string_view text) { Set(&TDataSetRow::defaultHandle, text); }
};

}  // namespace corvel
