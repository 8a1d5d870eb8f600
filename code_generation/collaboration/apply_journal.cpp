#include "code_generation/collaboration/apply_journal.h"

namespace vt {

void ApplyJournal::rollbackTo(std::size_t mark) {
  while (steps_.size() > mark) {
    steps_.back()->undo();
    steps_.pop_back();
  }
}

}  // namespace vt
