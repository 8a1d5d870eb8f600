#pragma once

#include <QString>

namespace vt::test {

// Folder for images a person looks at (VT_TEST_OUTPUT_DIR, else the temp folder).
QString outputDir();

}  // namespace vt::test
