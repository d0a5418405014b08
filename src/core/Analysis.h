// The line classifier: which kind of host output one received line is, and its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvel {

enum TLineKind : std::uint8_t {
  lkNone = 0,
  lkUserListRow = 1,
  lkPage = 2,
  lkUserListHeader = 4,
  lkTalkNoID = 5,
  lkTalk = 6,
  lkWelcome = 8,
  lkConferenceStart = 9,
  lkEnteredRoom = 10,
  lkProfileText = 11,  // assigned by the dispatcher, never by the classifier
  lkNeedParameter = 12,
  lkUsageTime = 13,
  lkInputError = 14,
  lkWhoRow = 15,
  lkWhoHeader = 16,
  lkRoomEnter = 17,
  lkRoomLeave = 18,
  lkChargeMinutes = 19,
  lkChargeConnection = 20,
  lkChargeExtra = 21,
  lkConferenceListHeader = 22,
  lkConferenceListRow = 23,
  lkMorePrompt = 24,
};

// "lkTalk", ...; "lkNone" for a value that is no kind.
const char* LineKindName(TLineKind kind);

// Channel codes of ChannelNumber.
constexpr int kChannelNone = 0;
constexpr int kChannelID = -2;
constexpr int kChannelAll = -3;
constexpr int kChannelC = -4;
constexpr int kChannelTalk = -5;

std::string ToHalfWidthUpper(std::string_view s);
// The same, written to `out`, which has room for 2 * s.size() bytes; returns the bytes written.
// With `from` (room for as many ints), the offset in `s` of the character that produced each
// byte written.
std::size_t ToHalfWidthUpper(std::string_view s, char* out);
std::size_t ToHalfWidthUpper(std::string_view s, char* out, int* from);
bool IsUserID(std::string_view s);
bool IsJobNumber(std::string_view s);
bool IsChannel(std::string_view s);
int ChannelNumber(std::string_view s);

// Decimal digits only (no sign, no blanks, no other base), as host and typed numbers are read.
bool ParseDecimal(std::string_view s, long long& value);

class TAnalysis {
 public:
  TLineKind SetString(std::string_view line, int currentChannel);

  // The fields of the last line: views into the classifier's own copy, valid until the next
  // SetString.
  std::string_view ID() const { return Field(fields_.id); }
  std::string_view Text() const { return Field(fields_.text); }
  std::string_view Job() const { return Field(fields_.job); }
  std::string_view Channel() const { return Field(fields_.channel); }

  // Where a field is in bytes_: the line's bytes from 0, the bytes made for it after them.
  struct TSpan {
    std::size_t at = 0, size = 0;
  };
  struct TFields {
    TSpan id, text, job, channel;
  };

 private:
  std::string_view Field(TSpan s) const { return {bytes_.data() + s.at, s.size}; }
  TLineKind Classify(std::string_view line, int currentChannel);
  TLineKind Fill(std::string_view line, int currentChannel);
  void Grow(std::size_t size);

  TFields fields_;
  // The line's bytes that the fields take, then a made job number and "Page" or "Send".
  std::string bytes_;
};

}  // namespace corvel
