// vt-verify-app: checks a generated app archive (zip) or folder and prints each fault.
#include <iostream>

#include "app_archive.h"
#include "generated_app_verifier.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vt-verify-app <app.zip | app folder>\n";
    return 2;
  }
  vt::AppArchiveResult archive = vt::readAppArchive(argv[1]);
  if (!archive.files) {
    std::cerr << archive.error << "\n";
    return 2;
  }
  std::vector<vt::AppFault> faults = vt::verifyGeneratedApp(*archive.files);
  for (const auto& fault : faults) std::cout << fault.toString() << "\n";
  std::cout << archive.files->size() << " files checked, " << faults.size() << " faults\n";
  return faults.empty() ? 0 : 1;
}
