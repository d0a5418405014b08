// The ID index: a fixed open-addressing table from a user ID to an integer, probed linearly
// from a hash of the whole ID. It holds at most 65,536 IDs in twice as many slots, so that runs
// stay short at any fill. The last ID asked for is remembered, so that the same speaker on
// consecutive lines costs one comparison.
#pragma once

#include <cstdint>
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
  struct TSlot {
    std::string id;  // empty: the slot is free
    int value = 0;
    std::uint32_t hash = 0;
  };
  // The hash of an ID, or false when the text is not a user ID.
  static bool HashOf(std::string_view id, std::uint32_t& hash);
  // The slot holding `id`, or the free slot where it would go.
  int Probe(std::string_view id, std::uint32_t hash) const;

  std::vector<TSlot> slots_;
  std::string cacheId_;
  int cacheValue_ = -1;
  int count_ = 0;
};

}  // namespace corvel
