// The ID index: a fixed table of 65,536 slots from a user ID to an integer, probed linearly
// from the ID's five digits. The last ID asked for is remembered, so that the same speaker on
// consecutive lines costs one comparison.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvel {

class TPickStack {
 public:
  static constexpr int kSlots = 65536;

  TPickStack();

  // Stores the pair, replacing the value of an ID already present. Ignores a text that is not
  // a user ID, and stores nothing when every slot holds another ID.
  void Insert(int value, std::string_view id);
  // Deletes the ID's pair; the IDs after it in its run of slots stay findable.
  void Remove(std::string_view id);
  // The ID's value, or -1.
  int Find(std::string_view id);
  void Clear();

  int Count() const { return count_; }

 private:
  // Two plain numbers, all zero when free, so that the table is cheap to make: the IDs
  // themselves are kept in `ids_`.
  struct TSlot {
    int id;  // 1 + index into ids_; 0: the slot is free
    int value;
  };
  static bool Free(const TSlot& s) { return s.id == 0; }
  const std::string& IdOf(const TSlot& s) const { return ids_[static_cast<size_t>(s.id - 1)]; }
  // The home slot of an ID, or -1 when the text is not a user ID.
  static int HomeSlot(std::string_view id);
  // The slot holding `id`, or the free slot where it would go, or -1 (table full).
  int Probe(std::string_view id, int home) const;

  std::unique_ptr<TSlot[]> slots_;  // kSlots of them, made zero at once
  std::vector<std::string> ids_;
  std::vector<int> freeIds_;  // entries of ids_ that removals left unused
  std::string cacheId_;
  int cacheValue_ = -1;
  int count_ = 0;
};

}  // namespace corvel
