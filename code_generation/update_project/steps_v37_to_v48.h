#pragma once
// Chain entries of versions 37 to 48, and the helpers other code reuses:
// the Material 3 typography fill (again at version 56), the theme's default
// utility and accent colours, and the expanded-type conversion of nodes.

#include <vector>

namespace vantrel {
class VtNode;
class VtProject;
class VtTheme;
class VtTypography;
}  // namespace vantrel

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps37To48();

// Adds the Material 3 text styles a typography lacks; set styles stay.
void updateTypographyToMaterial3(vantrel::VtTypography& typography);
// The same on each typography of the project's theme.
void updateProjectTypographyToMaterial3(vantrel::VtProject& project);
// Fills the unset utility and accent colours of the theme's colour scheme.
void updateThemeDefaultColors(vantrel::VtTheme& theme);
// Turns a set legacy expanded flag into the expanded type.
void updateNodeExpandedType(vantrel::VtNode& node);
// The same on the node and every node below it, parents first.
void recursivelyUpdateNodeExpanded(vantrel::VtNode& node);

}  // namespace vt::update_project
