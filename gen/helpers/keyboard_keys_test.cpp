#include "gen/helpers/keyboard_keys.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(KeyboardKeys, NamesAtTheEdgesOfEachKindOfId) {
  const std::vector<std::pair<int64_t, std::optional<std::string>>> cases{
      {0x20, "space"},
      {0x40, "at"},
      {0x41, std::nullopt},  // upper-case letters are read as their lower-case keys
      {97, "keyA"},
      {0x7e, "tilde"},
      {0x7f, std::nullopt},
      {4294968068, "arrowUp"},
      {0x10000000d, "enter"},
      {0x100000818, "f24"},
      {0x100000a06, std::nullopt},
      {0x100000d5b, "mediaClose"},
      {0x2000001f0, "control"},
      {0x2000001f6, "meta"},
      {0x20000031f, "gameButtonZ"},
      {-1, std::nullopt},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(friendlyKeyName(id), name) << id;
}

}  // namespace
}  // namespace vt
