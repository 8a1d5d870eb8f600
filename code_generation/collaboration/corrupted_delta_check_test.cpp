// The fuzz target's check over a fixed set of random inputs, so every test
// run tries a few thousand corrupted deltas.

#include "code_generation/collaboration/corrupted_delta_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "code_generation/collaboration/random_tree.h"

TEST(CorruptedDeltas, AreRefusedWithoutHarm) {
  vt::RandomTree random(99);
  std::vector<uint8_t> input;
  for (int run = 0; run < 3000; ++run) {
    input.resize(8 + random.below(40));
    for (auto& byte : input) byte = static_cast<uint8_t>(random.next());
    ASSERT_TRUE(vt::corruptedDeltaLeavesTreeIntact(input.data(), input.size())) << "run " << run;
  }
}
