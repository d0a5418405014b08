// A lightweight list of strings, for long lists of lines built and read back in order. It grows
// in steps of 32 and has no notifications, sorting or object slots.
#pragma once

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvel {

// An index outside 0 .. count - 1; what() is the CP932 message of the list.
class TListIndexError : public std::out_of_range {
 public:
  explicit TListIndexError(int index);
  int Index() const { return index_; }

 private:
  int index_;
};

class TLightStrings {
 public:
  static constexpr int kGrowStep = 32;

  TLightStrings() = default;
  virtual ~TLightStrings() = default;

  virtual const std::string& Get(int index) const;
  virtual void Put(int index, std::string_view text);
  // Cuts the list, or lengthens it with empty lines.
  virtual void SetCount(int count);
  // Never below the count.
  virtual void SetCapacity(int capacity);
  // Splits at commas outside double quotes; "" inside quotes is one quote.
  virtual void SetCommaText(std::string_view text);
  // The lines joined with commas; a line holding a space, form feed, comma or double quote is
  // quoted, its quotes doubled.
  virtual std::string GetCommaText() const;
  [[noreturn]] virtual void Error(int index) const;
  // CP932 text with CR LF; false (and the list unchanged) when the file cannot be read.
  virtual bool LoadFromFile(const std::string& path);
  // False when the file cannot be written completely.
  virtual bool SaveToFile(const std::string& path) const;
  virtual void SaveToStream(std::ostream& out) const;
  // Replaces the content with the lines of the stream's remaining bytes.
  virtual void LoadFromStream(std::istream& in);
  // The first line equal to `text` byte for byte, or -1.
  virtual int IndexOf(std::string_view text) const;

  int Add(std::string_view text);
  void Insert(int index, std::string_view text);
  void Delete(int index);
  void Exchange(int a, int b);
  void Clear();
  int Count() const { return count_; }
  int Capacity() const { return static_cast<int>(items_.size()); }

  void AddStrings(const std::vector<std::string>& lines);
  void Assign(const std::vector<std::string>& lines);
  // Fills `lines` in place with this list's lines.
  void AssignTo(std::vector<std::string>& lines) const;

  // Every line followed by CR LF.
  std::string Text() const;
  // Splits at CR LF, LF or CR; a final line end adds no empty line.
  void SetText(std::string_view text);

  const std::string& operator[](int index) const { return Get(index); }

 private:
  void Grow();
  void CheckIndex(int index) const;

  std::vector<std::string> items_;  // the capacity: items_.size(); the lines: [0, count_)
  int count_ = 0;
};

}  // namespace corvel
