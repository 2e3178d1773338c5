/*
 * Loads the plug-in library from the library folder and calls its exported `DVRGetLIB` to get the
 * interface, handing back the loader's error text.
 */
#include "kumain/Plugin.h"

#include "classlib/DynamicLibrary.h"
#include "classlib/Paths.h"
#include "dkumorview/include/DKuMorView.h"

IDVRLIB* LoadPlugin(CString& error) {
    CDynamicLibrary plugin;
    plugin.Load(GetLibraryFolder() + "/" + kPluginFile);
    auto* getLibrary = plugin.GetExport<decltype(DVRGetLIB)>("DVRGetLIB");
    error = plugin.GetError();
    return getLibrary ? getLibrary() : nullptr;
}
