#pragma once
// The undo log of applying updates to a message tree: every change made in
// place records how to take it back, so that a refused update (or a record
// whose later update fails) leaves the tree exactly as it was. Replaced and
// removed sub-messages are kept alive here rather than copied, so recording
// costs little more than the change itself.

#include <cstddef>
#include <memory>
#include <vector>

namespace vt {

class ApplyJournal {
 public:
  struct Step {
    virtual ~Step() = default;
    virtual void undo() = 0;
  };

  ApplyJournal() = default;
  ApplyJournal(const ApplyJournal&) = delete;
  ApplyJournal& operator=(const ApplyJournal&) = delete;
  ApplyJournal(ApplyJournal&&) = default;
  ApplyJournal& operator=(ApplyJournal&&) = default;
  // Dropping the journal keeps the changes.
  ~ApplyJournal() = default;

  std::size_t mark() const { return steps_.size(); }
  void add(std::unique_ptr<Step> step) { steps_.push_back(std::move(step)); }
  // Takes back every change recorded after `mark`, newest first.
  void rollbackTo(std::size_t mark);
  void rollback() { rollbackTo(0); }
  bool empty() const { return steps_.empty(); }

 private:
  std::vector<std::unique_ptr<Step>> steps_;
};

}  // namespace vt
