// The data file's format: records of four lines (ID, handle line, memo, attribute), CP932, each
// line ended by CR LF. The reader also takes lines ended by LF or CR alone.
#pragma once

#include <string>
#include <string_view>

namespace corvel {

struct TDataRecord {
  std::string_view id, handleLine, memo, attribute;
};

class TDataFileReader {
 public:
  enum class TStatus {
    Record,     // a record was read
    End,        // the file ends after the last record
    BadId,      // the ID line just read is not a user ID
    Truncated,  // the file ends inside a record
  };

  // `bytes` must outlive the reader and the records it gives.
  explicit TDataFileReader(std::string_view bytes) : bytes_(bytes) {}

  TStatus Next(TDataRecord& record);
  // After a bad ID line: moves on to the next line that is a user ID and is followed, three
  // lines on, by an attribute line beginning with a group letter A-Z, so that the next record
  // read starts there. False when no such line is left (reading ends).
  bool Resync();
  // The number of lines read so far, the last one included.
  int LineNumber() const { return lines_; }

 private:
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::string_view ReadLine();

  std::string_view bytes_;
  size_t pos_ = 0;
  int lines_ = 0;
};

class TDataFile {
 public:
  static constexpr size_t kAttributeLength = 20;
  // Padded with spaces, or cut, to exactly 20 characters.
  static std::string PadAttribute(std::string_view attribute);
  static void AppendRecord(std::string& out, const TDataRecord& record);
};

}  // namespace corvel
