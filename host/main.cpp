// Process entry of platewise-desk.
#include "startup.hpp"

int main(int argc, char** argv) { return pw::run_desktop_host(argc, argv); }
