// The stored lines of a chat view, each with its colour and its motion entry. Kept in blocks of
// fixed size, so that growing the store never moves the lines already stored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "views/FaceMarkMotion.h"
#include "views/ViewColor.h"

namespace corvel {

constexpr char kContinuation = '\x1F';  // a stored line ending in it continues on the next

struct TStoredLine {
  std::string text;
  TColor color = clBlack;
  bool motionParsed = false;             // the motion parser has seen this line
  std::unique_ptr<TMotionEntry> motion;  // null: no animation
};

class TCorvelLineStore {
 public:
  TCorvelLineStore();
  ~TCorvelLineStore();
  TCorvelLineStore(const TCorvelLineStore&) = delete;
  TCorvelLineStore& operator=(const TCorvelLineStore&) = delete;

  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // Out-of-range indexes throw std::out_of_range.
  TStoredLine& At(int index);
  const TStoredLine& At(int index) const;
  // Unchecked, for indexes the caller has checked.
  TStoredLine& operator[](int index) { return blocks_[index >> kShift][index & kMask]; }
  const TStoredLine& operator[](int index) const { return blocks_[index >> kShift][index & kMask]; }

  TStoredLine& Append();
  void Insert(int index, TStoredLine line);  // 0 <= index <= Count
  void Erase(int index);
  void Swap(int a, int b);
  void Clear();

  // The allocated slots as the control reports them: a multiple of 32, at least Count.
  int Capacity() const { return capacity_; }
  // Below Count throws std::out_of_range.
  void SetCapacity(int capacity);

  // Whether the line ends with the continuation marker and has a next line.
  bool Continues(int index) const;
  // Whether the previous line continues onto this one.
  bool Continued(int index) const {
    return index > 0 && (*this)[index - 1].text.size() > 0 &&
           (*this)[index - 1].text.back() == kContinuation;
  }
  // The text without its trailing marker (when it has one).
  std::string_view TextWithoutMarker(int index) const;

 private:
  static constexpr int kShift = 10;
  static constexpr int kBlock = 1 << kShift;
  static constexpr int kMask = kBlock - 1;
  void CheckIndex(int index) const;

  std::vector<std::unique_ptr<TStoredLine[]>> blocks_;
  int count_ = 0;
  int capacity_ = 0;
};

}  // namespace corvel
