// The ID index: a fixed open-addressing table from a user ID to an integer, probed linearly
// from a hash of the whole ID. It holds at most 65,536 IDs in twice as many slots, so that runs
// stay short at any fill. The last ID asked for is remembered, so that the same speaker on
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
  // The most IDs the index holds.
  static constexpr int kCapacity = 65536;
  // The table's size: twice the capacity, so that it never fills.
  static constexpr int kSlots = 2 * kCapacity;

  TPickStack();

  // Stores the pair, replacing the value of an ID already present. Ignores a text that is not
  // a user ID, and stores no new ID once the index holds kCapacity of them.
  void Insert(int value, std::string_view id);
  // Deletes the ID's pair; the IDs after it in its run of slots stay findable.
  void Remove(std::string_view id);
  // The ID's value, or -1.
  int Find(std::string_view id);
  void Clear();

  int Count() const { return count_; }

 private:
  // Plain numbers, all zero when free, so that the table is cheap to make: the IDs themselves
  // are kept in `ids_`.
  struct TSlot {
    std::uint32_t hash;
    int id;  // 1 + index into ids_; 0: the slot is free
    int value;
  };
  static bool Free(const TSlot& s) { return s.id == 0; }
  const std::string& IdOf(const TSlot& s) const { return ids_[static_cast<size_t>(s.id - 1)]; }
  // The hash of an ID, or false when the text is not a user ID.
  static bool HashOf(std::string_view id, std::uint32_t& hash);
  // The slot holding `id`, or the free slot where it would go.
  int Probe(std::string_view id, std::uint32_t hash) const;

  struct TFree {
    void operator()(TSlot* p) const;
  };
  // kSlots of them from calloc: fresh zero pages, so a new index costs almost nothing.
  std::unique_ptr<TSlot[], TFree> slots_;
  std::vector<std::string> ids_;
  std::vector<int> freeIds_;  // entries of ids_ that removals left unused
  std::string cacheId_;
  int cacheValue_ = -1;
  int count_ = 0;
};

}  // namespace corvel
