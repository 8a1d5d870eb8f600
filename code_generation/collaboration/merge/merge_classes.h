#pragma once
// The area objects of a version merge, in their fixed order.

#include <memory>
#include <vector>

#include "code_generation/collaboration/merge/merge_class.h"

namespace vt::version_merge {

std::vector<std::unique_ptr<MergeClass>> getMergeClasses(const MergePass& pass);

}  // namespace vt::version_merge
