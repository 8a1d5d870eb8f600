#include "gen/message/walk_table.h"

namespace vt::walk {

const WalkTable& walkTable() {
  static const WalkTable* table = [] {
    auto* t = new WalkTable;
    fillWalkTable(*t);
    return t;
  }();
  return *table;
}

}  // namespace vt::walk
