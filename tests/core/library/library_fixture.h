// A library over a generated card, emptied before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "orvan/core/library/library_lists.h"
#include "support/temp_device.h"

namespace test {

inline std::vector<plat::U16> Texts(const EntryList& list) {
  std::vector<plat::U16> texts;
  for (const ListEntry& e : list) texts.push_back(e.Text);
  return texts;
}

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearLibraryLists(); }
  void TearDown() override { ClearLibraryLists(); }
  TempDevice device;
};

}  // namespace test
