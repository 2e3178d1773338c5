// The input is a window's markup, which is loaded, laid out, painted and closed.

#include <cstdint>

#include <QCoreApplication>

#include "pavlune/ThemeWindowBase.h"
#include "registry/DVRObject.h"
#include "support/TemporaryFolder.h"
#include "uisupport/Application.h"

namespace {

class CWindow : public CDVRObject<CWindow, CThemeWindowBase> {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TemporaryFolder folder;
    StartApplication();

    CWindow window;
    window.SetConfigFile(folder.Write("window.xaml", {reinterpret_cast<const char*>(data), size}));
    window.Show();
    QCoreApplication::processEvents();
    window.Close();
    return 0;
}
