#pragma once
// Synthetic projects of a chosen size for tests and benchmarks. The same
// parameters and seed give the same project, byte for byte.

#include <cstdint>
#include <string>

namespace vantrel {
class VtProject;
}

namespace vt::synthetic {

struct SyntheticProjectParams {
  std::uint64_t seed = 1;
  int pages = 40;
  int components = 10;
  int nodesPerPage = 110;      // the Scaffold root included
  int nodesPerComponent = 60;  // the dummy root included
  int actions = 1200;          // actions on widget triggers, spread over the pages and components
  int appStateVariables = 20;
  int stateVariablesPerClass = 3;
  int appActionBlocks = 5;
  int languages = 3;
  int translations = 50;
  std::string name = "synthetic_project";
};

// About 40 pages and 5,000 nodes.
SyntheticProjectParams typicalProjectParams();
// About 300 pages and 150 components, 50,000 nodes and 13,000 actions.
SyntheticProjectParams largeProjectParams();
// The large project's proportions scaled to about `totalNodes` nodes.
SyntheticProjectParams scaledProjectParams(int totalNodes);

vantrel::VtProject buildSyntheticProject(const SyntheticProjectParams& params);

// Counts of what a project holds, to check a builder's output.
struct ProjectCounts {
  int pages = 0;
  int components = 0;
  int nodes = 0;
  int actions = 0;
};
ProjectCounts countProject(const vantrel::VtProject& project);

}  // namespace vt::synthetic
