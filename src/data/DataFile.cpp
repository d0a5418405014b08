#include "data/DataFile.h"

#include "core/Analysis.h"

namespace corvel {

std::string_view TDataFileReader::ReadLine() {
  const char* begin = bytes_.data() + pos_;
  const char* stop = bytes_.data() + bytes_.size();
  const char* end = begin;
  while (end != stop && *end != '\r' && *end != '\n') ++end;
  std::string_view line(begin, static_cast<size_t>(end - begin));
  pos_ += line.size();
  if (pos_ < bytes_.size()) {
    bool crlf = bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n';
    pos_ += crlf ? 2 : 1;
  }
  ++lines_;
  return line;
}

TDataFileReader::TStatus TDataFileReader::Next(TDataRecord& record) {
  if (AtEnd()) return TStatus::End;
  record.id = ReadLine();
  if (!IsUserID(record.id)) return TStatus::BadId;
  for (std::string_view* field : {&record.handleLine, &record.memo, &record.attribute}) {
    if (AtEnd()) return TStatus::Truncated;
    *field = ReadLine();
  }
  return TStatus::Record;
}

bool TDataFileReader::Resync() {
  // A window of the next four lines, moved one line at a time.
  std::string_view lines[4];
  size_t starts[4] = {};
  int count = 0;
  while (count < 4 && !AtEnd()) {
    starts[count] = pos_;
    lines[count++] = ReadLine();
  }
  for (;;) {
    if (count < 4) return false;
    const bool letter = !lines[3].empty() && lines[3][0] >= 'A' && lines[3][0] <= 'Z';
    if (letter && IsUserID(lines[0])) {
      pos_ = starts[0];
      lines_ -= 4;
      return true;
    }
    if (AtEnd()) return false;
    for (int i = 0; i < 3; ++i) {
      lines[i] = lines[i + 1];
      starts[i] = starts[i + 1];
    }
    starts[3] = pos_;
    lines[3] = ReadLine();
  }
}

std::string TDataFile::PadAttribute(std::string_view attribute) {
  std::string out(attribute.substr(0, kAttributeLength));
  out.resize(kAttributeLength, ' ');
  return out;
}

void TDataFile::AppendRecord(std::string& out, const TDataRecord& record) {
  for (std::string_view line : {record.id, record.handleLine, record.memo, record.attribute}) {
    out += line;
    out += "\r\n";
  }
}

}  // namespace corvel
