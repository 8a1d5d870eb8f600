#include "vantrel_app/app_shell.h"

int main(int argc, char** argv) { return vt::mainCommon(argc, argv); }
