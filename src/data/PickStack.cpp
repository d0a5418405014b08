#include "data/PickStack.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <cstring>
#include <functional>

#include "core/Analysis.h"

namespace corvel {
namespace {
constexpr std::uint32_t kMask = TPickStack::kSlots - 1;

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Mixes all eight characters of the usual form, so that IDs differing only in their letters
// land apart as well as IDs differing in their digits.
std::uint32_t HashEight(std::string_view id) {
  std::uint64_t k;
  std::memcpy(&k, id.data(), sizeof k);
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return static_cast<std::uint32_t>(k);
}
}  // namespace

TPickStack::TPickStack()
    : slots_(static_cast<TSlot*>(std::calloc(kSlots, sizeof(TSlot)))) {
  if (!slots_) throw std::bad_alloc();
}

void TPickStack::TFree::operator()(TSlot* p) const { std::free(p); }

bool TPickStack::HashOf(std::string_view id, std::uint32_t& hash) {
  // The usual form, three letters and five digits, is an ID without further tests.
  if (id.size() == 8 && IsAsciiLetter(id[0]) && IsAsciiLetter(id[1]) && IsAsciiLetter(id[2]) &&
      IsDigit(id[3]) && IsDigit(id[4]) && IsDigit(id[5]) && IsDigit(id[6]) && IsDigit(id[7])) {
    hash = HashEight(id);
    return true;
  }
  // Full-width forms and surrounding blanks are keys of their own, as given.
  if (!IsUserID(id)) return false;
  hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(id));
  return true;
}

int TPickStack::Probe(std::string_view id, std::uint32_t hash) const {
  // The table is never full, so a free slot ends every run.
  std::uint32_t slot = hash & kMask;
  for (;;) {
    const TSlot& s = slots_[slot];
    if (Free(s) || (s.hash == hash && IdOf(s) == id)) return static_cast<int>(slot);
    slot = (slot + 1) & kMask;
  }
}

void TPickStack::Insert(int value, std::string_view id) {
  std::uint32_t hash;
  if (!HashOf(id, hash)) return;
  TSlot& s = slots_[Probe(id, hash)];
  if (Free(s)) {
    if (count_ >= kCapacity) return;
    if (freeIds_.empty()) {
      ids_.emplace_back(id);
      s.id = static_cast<int>(ids_.size());
    } else {
      s.id = freeIds_.back();
      freeIds_.pop_back();
      ids_[static_cast<size_t>(s.id - 1)].assign(id);
    }
    s.hash = hash;
    ++count_;
  }
  s.value = value;
  cacheId_.assign(id);
  cacheValue_ = value;
}

int TPickStack::Find(std::string_view id) {
  if (!id.empty() && id == cacheId_) return cacheValue_;
  std::uint32_t hash;
  int answer = -1;
  if (HashOf(id, hash)) {
    const TSlot& s = slots_[Probe(id, hash)];
    if (!Free(s)) answer = s.value;
  }
  cacheId_.assign(id);
  cacheValue_ = answer;
  return answer;
}

void TPickStack::Remove(std::string_view id) {
  std::uint32_t hash;
  if (!HashOf(id, hash)) return;
  std::uint32_t hole = Probe(id, hash);
  if (Free(slots_[hole])) return;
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
  std::uint32_t slot = hole;
  for (;;) {
    slot = (slot + 1) & kMask;
    TSlot& s = slots_[slot];
    if (Free(s)) break;
    std::uint32_t h = s.hash & kMask;
    bool reachable = hole <= slot ? (hole < h && h <= slot) : (hole < h || h <= slot);
    if (reachable) continue;
    slots_[hole] = s;
    s.id = 0;
    hole = slot;
  }
}

void TPickStack::Clear() {
  std::fill_n(slots_.get(), kSlots, TSlot{0, 0, 0});
  ids_.clear();
  freeIds_.clear();
  count_ = 0;
  cacheId_.clear();
  cacheValue_ = -1;
}

}  // namespace corvel
