#include "views/CorvelLineStore.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace corvel {

TCorvelLineStore::TCorvelLineStore() {
  blocks_.reserve(1024);
}
TCorvelLineStore::~TCorvelLineStore() = default;

void TCorvelLineStore::CheckIndex(int index) const {
  if (index < 0 || index >= count_)
    throw std::out_of_range("line index " + std::to_string(index) + " out of range (0.." +
                            std::to_string(count_ - 1) + ")");
}

TStoredLine& TCorvelLineStore::At(int index) {
  CheckIndex(index);
  return (*this)[index];
}

const TStoredLine& TCorvelLineStore::At(int index) const {
  CheckIndex(index);
  return (*this)[index];
}

TStoredLine& TCorvelLineStore::Append() {
  if ((count_ >> kShift) >= static_cast<int>(blocks_.size()))
    blocks_.push_back(std::make_unique<TStoredLine[]>(kBlock));
  if (count_ == capacity_) capacity_ += 32;
  return (*this)[count_++];
}

void TCorvelLineStore::Insert(int index, TStoredLine line) {
  if (index < 0 || index > count_)
    throw std::out_of_range("insert index " + std::to_string(index) + " out of range (0.." +
                            std::to_string(count_) + ")");
  Append();
  for (int i = count_ - 1; i > index; --i) (*this)[i] = std::move((*this)[i - 1]);
  (*this)[index] = std::move(line);
}

void TCorvelLineStore::Erase(int index) {
  CheckIndex(index);
  for (int i = index; i + 1 < count_; ++i) (*this)[i] = std::move((*this)[i + 1]);
  (*this)[--count_] = TStoredLine{};
}

void TCorvelLineStore::Swap(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  std::swap((*this)[a], (*this)[b]);
}

void TCorvelLineStore::Clear() {
  blocks_.clear();
  count_ = 0;
  capacity_ = 0;
}

void TCorvelLineStore::SetCapacity(int capacity) {
  if (capacity < count_)
    throw std::out_of_range("capacity " + std::to_string(capacity) + " below the line count " +
                            std::to_string(count_));
  capacity_ = capacity;
}

bool TCorvelLineStore::Continues(int index) const {
  const std::string& t = (*this)[index].text;
  return index + 1 < count_ && !t.empty() && t.back() == kContinuation;
}

std::string_view TCorvelLineStore::TextWithoutMarker(int index) const {
  std::string_view t = (*this)[index].text;
  if (!t.empty() && t.back() == kContinuation) t.remove_suffix(1);
  return t;
}

}  // namespace corvel
