#include "data/PickStack.h"

#include <algorithm>

#include "core/Analysis.h"

namespace corvel {
namespace {
constexpr int kMask = TPickStack::kSlots - 1;

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int DigitsValue(std::string_view digits) {
  int v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

std::string_view TrimBlanksAndControls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
  return s;
}
}  // namespace

TPickStack::TPickStack() : slots_(std::make_unique<TSlot[]>(kSlots)) {}

int TPickStack::HomeSlot(std::string_view id) {
  // The usual form, three letters and five digits, is an ID without further tests.
  if (id.size() == 8 && IsAsciiLetter(id[0]) && IsAsciiLetter(id[1]) && IsAsciiLetter(id[2]) &&
      IsDigit(id[3]) && IsDigit(id[4]) && IsDigit(id[5]) && IsDigit(id[6]) && IsDigit(id[7]))
    return DigitsValue(id.substr(3)) & kMask;
  if (!IsUserID(id)) return -1;
  // Full-width forms and surrounding blanks: the digits of the normalised ID.
  std::string normal = ToHalfWidthUpper(id);
  return DigitsValue(TrimBlanksAndControls(normal).substr(3, 5)) & kMask;
}

int TPickStack::Probe(std::string_view id, int home) const {
  int slot = home;
  for (int n = 0; n < kSlots; ++n) {
    const TSlot& s = slots_[slot];
    if (Free(s) || IdOf(s) == id) return slot;
    slot = (slot + 1) & kMask;
  }
  return -1;
}

void TPickStack::Insert(int value, std::string_view id) {
  int home = HomeSlot(id);
  if (home < 0) return;
  int slot = Probe(id, home);
  if (slot < 0) return;
  TSlot& s = slots_[slot];
  if (Free(s)) {
    if (freeIds_.empty()) {
      ids_.emplace_back(id);
      s.id = static_cast<int>(ids_.size());
    } else {
      s.id = freeIds_.back();
      freeIds_.pop_back();
      ids_[static_cast<size_t>(s.id - 1)].assign(id);
    }
    ++count_;
  }
  s.value = value;
  cacheId_.assign(id);
  cacheValue_ = value;
}

int TPickStack::Find(std::string_view id) {
  if (!id.empty() && id == cacheId_) return cacheValue_;
  int home = HomeSlot(id);
  int answer = -1;
  if (home >= 0) {
    int slot = Probe(id, home);
    if (slot >= 0 && !Free(slots_[slot])) answer = slots_[slot].value;
  }
  cacheId_.assign(id);
  cacheValue_ = answer;
  return answer;
}

void TPickStack::Remove(std::string_view id) {
  int home = HomeSlot(id);
  if (home < 0) return;
  int hole = Probe(id, home);
  if (hole < 0 || Free(slots_[hole])) return;
  if (id == cacheId_) {
    cacheId_.clear();
    cacheValue_ = -1;
  }
  ids_[static_cast<size_t>(slots_[hole].id - 1)].clear();
  freeIds_.push_back(slots_[hole].id);
  slots_[hole].id = 0;
  --count_;
  // Close the gap: an ID further along the run whose home does not lie between the hole and
  // its own slot moves back into the hole, so that every ID stays reachable from its home.
  int slot = hole;
  for (int n = 0; n < kSlots; ++n) {
    slot = (slot + 1) & kMask;
    TSlot& s = slots_[slot];
    if (Free(s)) break;
    int h = HomeSlot(IdOf(s));
    bool reachable = hole <= slot ? (hole < h && h <= slot) : (hole < h || h <= slot);
    if (reachable) continue;
    slots_[hole] = s;
    s.id = 0;
    hole = slot;
  }
}

void TPickStack::Clear() {
  std::fill_n(slots_.get(), kSlots, TSlot{0, 0});
  ids_.clear();
  freeIds_.clear();
  count_ = 0;
  cacheId_.clear();
  cacheValue_ = -1;
}

}  // namespace corvel
