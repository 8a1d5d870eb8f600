#pragma once
// Names the index derives from project texts.

#include <string>
#include <string_view>

namespace vt::index_names {

// The generated package name of a library: "library_" before an id that starts
// with a digit, trimmed, "-" as "_", in snake case.
std::string libraryDirName(std::string_view projectId);

}  // namespace vt::index_names
