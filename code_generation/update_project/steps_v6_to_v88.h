#pragma once
// The chain entries of versions 6 to 88, gathered from their step files.

namespace vt::update_project {

struct UpdateProjectFunctions;

// Fills `entry` (its version set) with that version's steps and flags;
// versions outside 6..88 or without steps yet are left as they are.
void fillVersions6To88(UpdateProjectFunctions& entry);

}  // namespace vt::update_project
