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

TEST(PickStack, IdsSharingAHomeSlotAreAllFound) {
  TPickStack stack;
  // 00001, 65537 and 00002 all compete for the run that starts at slot 1.
  stack.Insert(10, "AAA00001");
  stack.Insert(20, "BBB65537");
  stack.Insert(30, "CCC00002");
  stack.Insert(40, "DDD99999");  // home 34463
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

TEST(PickStack, RemovalKeepsTheRestOfTheRunFindable) {
  TPickStack stack;
  // A run from slot 65535 that wraps to 0 and 1, with IDs of several homes in it.
  const std::string ids[] = {Id("AAA", 65535), Id("BBB", 65535), Id("CCC", 0),
                             Id("DDD", 65535), Id("EEE", 1),     Id("FFF", 0)};
  for (int first = 0; first < 6; ++first) {
    TPickStack s;
    for (int i = 0; i < 6; ++i) s.Insert(i, ids[i]);
    s.Remove(ids[first]);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(s.Find(ids[i]), i == first ? -1 : i) << "removed " << ids[first] << ", " << ids[i];
    EXPECT_EQ(s.Count(), 5);
  }
}

TEST(PickStack, RandomInsertsAndRemovesAgreeWithAMap) {
  // Few homes around the wrap from 65535 to 0, so that runs are long and cross it.
  const int digits[] = {65533, 65534, 65535, 0, 1, 2, 65536, 65537, 99999, 34463};
  std::vector<std::string> ids;
  for (const char* letters : {"AAA", "BBB", "CCC", "DDD", "EEE"})
    for (int d : digits) ids.push_back(Id(letters, d));
  std::mt19937 random(7);
  TPickStack stack;
  std::map<std::string, int> model;
  for (int step = 0; step < 20000; ++step) {
    const std::string& id = ids[random() % ids.size()];
    if (random() % 3 == 0) {
      stack.Remove(id);
      model.erase(id);
    } else {
      stack.Insert(step, id);
      model[id] = step;
    }
    const std::string& probe = ids[random() % ids.size()];
    auto it = model.find(probe);
    ASSERT_EQ(stack.Find(probe), it == model.end() ? -1 : it->second) << "step " << step;
  }
  for (const std::string& id : ids) {
    auto it = model.find(id);
    EXPECT_EQ(stack.Find(id), it == model.end() ? -1 : it->second) << id;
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

TEST(PickStack, AFullTableStoresNothingMoreAndAnswersMissesWithMinusOne) {
  TPickStack stack;
  for (int i = 0; i < TPickStack::kSlots; ++i) stack.Insert(i, Id("AAA", i));
  EXPECT_EQ(stack.Count(), TPickStack::kSlots);
  stack.Insert(1, Id("ZZZ", 7));
  EXPECT_EQ(stack.Find(Id("ZZZ", 7)), -1);
  EXPECT_EQ(stack.Find(Id("AAA", 65535)), 65535);
  EXPECT_EQ(stack.Find(Id("AAA", 0)), 0);
  stack.Insert(99, Id("AAA", 5));  // a known ID is still replaced
  EXPECT_EQ(stack.Find(Id("AAA", 5)), 99);
}

}  // namespace
}  // namespace corvel
