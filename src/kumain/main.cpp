#include <cstdlib>
#include <iostream>

#include "classlib/ExtensionModule.h"
#include "dkumorview/include/DKuMorView.h"
#include "kumain/Plugin.h"

namespace {

constexpr const char* kUsage = R"(Usage: KuMain [OPTION]
A management client for video recorders in buses and trains.

  --list      print the plug-in's registered classes
  --version   print the plug-in's version
  --help      print this text
)";

}  // namespace

int main(int argc, char** argv) {
    const CString option = argc == 2 ? argv[1] : "";
    if (option != "--list" && option != "--version") {
        (option == "--help" ? std::cout : std::cerr) << kUsage;
        return option == "--help" ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    CString error;
    IDVRLIB* plugin = LoadPlugin(error);
    if (!plugin) {
        std::cerr << "KuMain: cannot load the plug-in: " << error.Str() << '\n';
        return EXIT_FAILURE;
    }
    if (option == "--version") {
        std::cout << kPluginName << ' ' << FindExtensionModule(kPluginName)->version << '\n';
        return EXIT_SUCCESS;
    }
    for (IDVRClassObject* type = plugin->GetFirstClass(); type; type = plugin->GetNextClass()) {
        std::cout << type->GetClassName() << '\n';
    }
    return EXIT_SUCCESS;
}
