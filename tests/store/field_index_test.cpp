// Codes found by hash: the first number put under a code stays, codes that share bytes or only their
// last eight bytes stay apart, and nothing is lost when the table grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/field_index.h"

namespace {

TEST(FieldIndex, KeepsTheFirstNumberOfEachCode) {
  FieldIndex index;
  EXPECT_EQ(index.insert("0001", 0), 0);
  EXPECT_EQ(index.insert("0001", 7), 0);  // a later unit of the same code
  EXPECT_EQ(index.insert("0002", 1), 1);
  EXPECT_EQ(index.find("0001"), 0);
  EXPECT_EQ(index.find("0003"), -1);
  EXPECT_EQ(index.size(), 2u);
}

TEST(FieldIndex, TellsApartCodesThatShareBytes) {
  // Lengths, a blank field, GBK bytes, and codes longer than eight bytes that end alike.
  const std::vector<std::string> keys = {"",          "1",          "1 ",          "10",       "101",
                                         "\xd6\xd0", "\xd6\xd0" "1", "AAAA12345678", "BBBB12345678", "12345678",
                                         "123456789012345678", "023456789012345678"};
  FieldIndex index;
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(index.insert(keys[i], int(i)), int(i)) << keys[i];
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(index.find(keys[i]), int(i)) << keys[i];
  EXPECT_EQ(index.find("AAAA"), -1);
}

TEST(FieldIndex, FindsEveryCodeAfterGrowing) {
  std::vector<std::string> keys;
  for (int k = 0; k < 5000; ++k) keys.push_back(std::to_string(100000 + k * 7));
  FieldIndex index;  // starts small
  for (size_t i = 0; i < keys.size(); ++i) index.insert(keys[i], int(i));
  EXPECT_EQ(index.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(index.find(keys[i]), int(i));
  index.clear();
  EXPECT_EQ(index.find(keys[0]), -1);
  EXPECT_EQ(index.size(), 0u);
}

}  // namespace
