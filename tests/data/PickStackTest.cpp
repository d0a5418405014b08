#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/PickStack.h"

namespace corvel {
namespace {

std::string Id(const char* letters, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%s%05d", letters, digits);
  return buffer;
}

// The i-th of a set of IDs spread as members' are: all five-digit values, letters varying.
std::string Spread(int i) {
  const char letters[] = {char('A' + i % 26), char('A' + i / 26 % 26), char('A' + i / 676 % 26), 0};
  return Id(letters, static_cast<int>(i * 7919LL % 100000));
}

TEST(PickStack, IdsWhoseDigitsAgreeModuloTheTableSizeAreAllFound) {
  TPickStack stack;
  // Digits equal modulo 65,536 (00001 and 65537, 34463 and 99999) and neighbouring digits.
  stack.Insert(10, "AAA00001");
  stack.Insert(20, "BBB65537");
  stack.Insert(30, "CCC00002");
  stack.Insert(40, "DDD99999");
  stack.Insert(50, "EEE34463");
  EXPECT_EQ(stack.Find("AAA00001"), 10);
  EXPECT_EQ(stack.Find("BBB65537"), 20);
  EXPECT_EQ(stack.Find("CCC00002"), 30);
  EXPECT_EQ(stack.Find("DDD99999"), 40);
  EXPECT_EQ(stack.Find("EEE34463"), 50);
  EXPECT_EQ(stack.Find("FFF00001"), -1);
  EXPECT_EQ(stack.Count(), 5);
}

TEST(PickStack, InsertingAKnownIdReplacesItsValue) {
  TPickStack stack;
  stack.Insert(1, "ABC12345");
  stack.Insert(2, "XYZ00001");
  stack.Insert(7, "ABC12345");
  EXPECT_EQ(stack.Find("XYZ00001"), 2);
  EXPECT_EQ(stack.Find("ABC12345"), 7);
  EXPECT_EQ(stack.Count(), 2);
}

TEST(PickStack, TextsThatAreNoIdAreNeitherStoredNorFound) {
  TPickStack stack;
  for (const char* text : {"", "handle", "AB123456", "ABC1234", "ABC1234X"}) {
    stack.Insert(5, text);
    EXPECT_EQ(stack.Find(text), -1) << text;
  }
  EXPECT_EQ(stack.Count(), 0);
}

TEST(PickStack, IdsAreKeptAsGivenAndWidthFormsFindTheirHome) {
  TPickStack stack;
  // Full-width digits and letters, and a lower-case ID: each is its own key.
  const std::string wide = "\x82\x60\x82\x61\x82\x62\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54";
  stack.Insert(1, wide);
  stack.Insert(2, "abc12345");
  stack.Insert(3, "ABC12345");
  stack.Insert(4, " ABC12345");
  EXPECT_EQ(stack.Find(wide), 1);
  EXPECT_EQ(stack.Find("abc12345"), 2);
  EXPECT_EQ(stack.Find("ABC12345"), 3);
  EXPECT_EQ(stack.Find(" ABC12345"), 4);
}

TEST(PickStack, RemovalKeepsTheRestOfEveryRunFindable) {
  // A full index has runs of several IDs, some crossing the end of the table; removing every
  // third ID must leave all the others reachable.
  TPickStack stack;
  for (int i = 0; i < TPickStack::kCapacity; ++i) stack.Insert(i, Spread(i));
  for (int i = 0; i < TPickStack::kCapacity; i += 3) stack.Remove(Spread(i));
  for (int i = 0; i < TPickStack::kCapacity; ++i)
    ASSERT_EQ(stack.Find(Spread(i)), i % 3 == 0 ? -1 : i) << Spread(i);
  EXPECT_EQ(stack.Count(), TPickStack::kCapacity - (TPickStack::kCapacity + 2) / 3);
}

TEST(PickStack, RandomInsertsAndRemovesAgreeWithAMap) {
  // More IDs than the index holds, so that it runs near its capacity and refuses some.
  std::vector<std::string> ids;
  for (int i = 0; i < TPickStack::kCapacity + 4096; ++i) ids.push_back(Spread(i));
  std::mt19937 random(7);
  TPickStack stack;
  std::map<std::string, int> model;
  for (int step = 0; step < 400000; ++step) {
    const std::string& id = ids[random() % ids.size()];
    if (random() % 4 == 0) {
      stack.Remove(id);
      model.erase(id);
    } else if (model.count(id) || model.size() < TPickStack::kCapacity) {
      stack.Insert(step, id);
      model[id] = step;
    } else {
      stack.Insert(step, id);  // refused at the capacity
    }
    const std::string& probe = ids[random() % ids.size()];
    auto it = model.find(probe);
    ASSERT_EQ(stack.Find(probe), it == model.end() ? -1 : it->second) << "step " << step;
  }
  for (const std::string& id : ids) {
    auto it = model.find(id);
    ASSERT_EQ(stack.Find(id), it == model.end() ? -1 : it->second) << id;
  }
  EXPECT_EQ(stack.Count(), static_cast<int>(model.size()));
}

TEST(PickStack, RemoveAndClearForgetTheRememberedAnswer) {
  TPickStack stack;
  stack.Insert(3, "ABC12345");
  EXPECT_EQ(stack.Find("ABC12345"), 3);
  stack.Remove("ABC12345");
  EXPECT_EQ(stack.Find("ABC12345"), -1);
  stack.Insert(4, "ABC12345");
  EXPECT_EQ(stack.Find("ABC12345"), 4);
  stack.Clear();
  EXPECT_EQ(stack.Find("ABC12345"), -1);
  EXPECT_EQ(stack.Count(), 0);
}

TEST(PickStack, AtItsCapacityItStoresNoNewIdAndStillAnswers) {
  TPickStack stack;
  for (int i = 0; i < TPickStack::kCapacity; ++i) stack.Insert(i, Spread(i));
  EXPECT_EQ(stack.Count(), TPickStack::kCapacity);
  stack.Insert(1, Id("ZZZ", 7));
  EXPECT_EQ(stack.Count(), TPickStack::kCapacity);
  EXPECT_EQ(stack.Find(Id("ZZZ", 7)), -1);
  for (int i = 0; i < TPickStack::kCapacity; i += 97) ASSERT_EQ(stack.Find(Spread(i)), i) << i;
  stack.Insert(99, Spread(5));  // a known ID is still replaced
  EXPECT_EQ(stack.Find(Spread(5)), 99);
  stack.Remove(Spread(6));  // and a removal makes room for one more
  stack.Insert(1, Id("ZZZ", 7));
  EXPECT_EQ(stack.Find(Id("ZZZ", 7)), 1);
  EXPECT_EQ(stack.Count(), TPickStack::kCapacity);
}

}  // namespace
}  // namespace corvel
