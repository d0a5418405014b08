#include "data/LightStr.h"

#include <cstdio>
#include <iterator>
#include <memory>

namespace corvel {
namespace {
// "インデックスがリストの範囲を超えています"
constexpr const char kIndexError[] =
    "\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4e\x83\x58\x82\xaa\x83\x8a\x83\x58\x83\x67\x82\xcc"
    "\x94\xcd\x88\xcd\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xdc\x82\xb7";

constexpr size_t kFileBuffer = 8 * 1024;
// Loading estimates the number of lines as one per 28 bytes.
constexpr long kBytesPerLine = 28;

bool NeedsQuotes(std::string_view line) {
  return line.find_first_of(" \f,\"") != std::string_view::npos;
}

struct TFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

TListIndexError::TListIndexError(int index) : std::out_of_range(kIndexError), index_(index) {}

void TLightStrings::CheckIndex(int index) const {
  if (index < 0 || index >= count_) Error(index);
}

void TLightStrings::Error(int index) const {
  throw TListIndexError(index);
}

const std::string& TLightStrings::Get(int index) const {
  CheckIndex(index);
  return items_[index];
}

void TLightStrings::Put(int index, std::string_view text) {
  CheckIndex(index);
  items_[index].assign(text);
}

void TLightStrings::SetCapacity(int capacity) {
  if (capacity < count_) capacity = count_;
  items_.resize(capacity);
  items_.shrink_to_fit();
}

void TLightStrings::Grow() {
  SetCapacity(Capacity() + kGrowStep);
}

void TLightStrings::SetCount(int count) {
  if (count < 0) Error(count);
  if (count > Capacity()) SetCapacity(count);
  for (int i = count; i < count_; ++i) items_[i].clear();
  count_ = count;
}

int TLightStrings::Add(std::string_view text) {
  if (count_ == Capacity()) Grow();
  items_[count_].assign(text);
  return count_++;
}

void TLightStrings::Insert(int index, std::string_view text) {
  if (index < 0 || index > count_) Error(index);
  if (count_ == Capacity()) Grow();
  for (int i = count_; i > index; --i) items_[i].swap(items_[i - 1]);
  items_[index].assign(text);
  ++count_;
}

void TLightStrings::Delete(int index) {
  CheckIndex(index);
  for (int i = index; i + 1 < count_; ++i) items_[i].swap(items_[i + 1]);
  items_[--count_].clear();
}

void TLightStrings::Exchange(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  items_[a].swap(items_[b]);
}

void TLightStrings::Clear() {
  items_.clear();
  items_.shrink_to_fit();
  count_ = 0;
}

int TLightStrings::IndexOf(std::string_view text) const {
  for (int i = 0; i < count_; ++i)
    if (items_[i] == text) return i;
  return -1;
}

void TLightStrings::AddStrings(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Add(line);
}

void TLightStrings::Assign(const std::vector<std::string>& lines) {
  Clear();
  AddStrings(lines);
}

void TLightStrings::AssignTo(std::vector<std::string>& lines) const {
  lines.resize(count_);
  for (int i = 0; i < count_; ++i) lines[i] = items_[i];
}

std::string TLightStrings::Text() const {
  size_t size = 0;
  for (int i = 0; i < count_; ++i) size += items_[i].size() + 2;
  std::string out;
  out.reserve(size);
  for (int i = 0; i < count_; ++i) {
    out += items_[i];
    out += "\r\n";
  }
  return out;
}

void TLightStrings::SetText(std::string_view text) {
  SetCount(0);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      Add(text.substr(pos));
      break;
    }
    Add(text.substr(pos, end - pos));
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
}

std::string TLightStrings::GetCommaText() const {
  std::string out;
  for (int i = 0; i < count_; ++i) {
    if (i) out += ',';
    const std::string& line = items_[i];
    if (!NeedsQuotes(line)) {
      out += line;
      continue;
    }
    out += '"';
    for (char c : line) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

void TLightStrings::SetCommaText(std::string_view text) {
  SetCount(0);
  if (text.empty()) return;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      Add(field);
      field.clear();
    } else {
      field += c;
    }
  }
  Add(field);
}

void TLightStrings::SaveToStream(std::ostream& out) const {
  std::string text = Text();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void TLightStrings::LoadFromStream(std::istream& in) {
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Clear();
  SetCapacity(static_cast<int>(static_cast<long>(bytes.size()) / kBytesPerLine));
  SetText(bytes);
}

bool TLightStrings::LoadFromFile(const std::string& path) {
  std::unique_ptr<std::FILE, TFileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) return false;
  std::setvbuf(f.get(), nullptr, _IOFBF, kFileBuffer);
  std::string bytes;
  char buffer[kFileBuffer];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
  if (std::ferror(f.get())) return false;
  Clear();
  SetCapacity(static_cast<int>(static_cast<long>(bytes.size()) / kBytesPerLine));
  SetText(bytes);
  return true;
}

bool TLightStrings::SaveToFile(const std::string& path) const {
  std::unique_ptr<std::FILE, TFileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  std::setvbuf(f.get(), nullptr, _IOFBF, kFileBuffer);
  std::string text = Text();
  bool ok = std::fwrite(text.data(), 1, text.size(), f.get()) == text.size();
  return std::fclose(f.release()) == 0 && ok;
}

}  // namespace corvel
