/*
 * Runs the scenes and turns what they show into PNG files. The main function stores the folder and
 * language in globals, which the fixture and Photograph read while the scenes run. Both Capture
 * overloads also note the registered name in g_captured, and after an unfiltered run that passed,
 * ShowedEverything compares this set with the classes of the plugin. Layout and accessibility
 * faults are reported as test failures, but the picture is still saved.
 */
#include "tour/Tour.h"

#include <iostream>
#include <set>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "classlib/File.h"
#include "dkumorview/include/DKuMorView.h"
#include "pavlune/qt/Convert.h"
#include "uisupport/Application.h"

namespace {

CString g_folder;
CString g_language;
std::set<CString> g_captured;

bool IsInput(QWidget* widget) {
    // Inner parts of a compound widget have no name or one of Qt's own, such as
    // "qt_spinbox_lineedit"; only the outer widget needs an accessible name.
    const bool isPartOfAnother = widget->objectName().isEmpty() || widget->objectName().startsWith("qt_");
    return !isPartOfAnother && (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                                qobject_cast<QSlider*>(widget) || qobject_cast<QAbstractItemView*>(widget));
}

bool IsClipped(QWidget* widget) {
    // Line edits scroll their text, so a long one is not a fault.
    if (widget->property("text").toString().isEmpty() || qobject_cast<QLineEdit*>(widget)) {
        return false;
    }
    // Wrapped text needs more height the narrower it is: a label that needs 48 pixels at its
    // present width is clipped at a height of 32.
    if (widget->hasHeightForWidth()) {
        return widget->height() < widget->heightForWidth(widget->width());
    }
    const QSize least = widget->minimumSizeHint();
    return widget->width() < least.width() || widget->height() < least.height();
}

void Photograph(QWidget& root, const CString& name) {
    ProcessEvents();
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        const CString what = FromQt(widget->objectName() + " " + widget->property("text").toString());
        EXPECT_FALSE(IsClipped(widget)) << what << " is clipped";
        EXPECT_FALSE(IsInput(widget) && widget->accessibleName().isEmpty()) << what << " has no accessible name";
    }
    // With folder "out" and language "en", the name "more/OneMonitor" gives
    // "out/more/OneMonitor.en.png", and the folder created is "out/more".
    const CString file = g_folder + "/" + name + "." + g_language + ".png";
    CFile::CreateFolder(file.Left(file.ReverseFind('/')));
    EXPECT_TRUE(root.grab().save(ToQt(file))) << "cannot write " << file;
}

/// Reports the registered windows and panels that no scene has shown.
bool ShowedEverything() {
    bool complete = true;
    IDVRLIB* plugin = DVRGetLIB();
    for (IDVRClassObject* type = plugin->GetFirstClass(); type; type = plugin->GetNextClass()) {
        // Classes whose instance is no theme element have nothing to photograph and are passed
        // over.
        if (CRef<IThemeElement>::Adopt(type->CreateInstance()) && !g_captured.contains(type->GetClassName())) {
            std::cerr << "The tour did not show " << type->GetClassName() << '\n';
            complete = false;
        }
    }
    return complete;
}

}  // namespace

Tour::Tour() {
    // GoogleTest constructs the fixture anew for each scene, so every scene starts in the tour's
    // language.
    UseLanguage(g_language);
}

void Tour::Capture(Ui& window) {
    const CString name = FromQt(window.Root()->objectName());
    g_captured.insert(name);
    Photograph(*window.Root(), name);
}

void Tour::Capture(ShownPanel& panel) {
    const CString name = panel.Element().GetClassObject()->GetClassName();
    g_captured.insert(name);
    ProcessEvents();
    // The events are processed first so that the size hint is up to date. A panel of 300x200 with
    // a hint of 250x240 becomes 300x240; it never shrinks.
    panel.Root()->resize(panel.Root()->size().expandedTo(panel.Root()->sizeHint()));
    Photograph(*panel.Root(), name);
}

void Tour::CaptureExtra(Ui& ui, const CString& name) {
    Photograph(*ui.Root(), "more/" + name);
}

void Tour::CaptureWindow(const Action& open) {
    RunWindow(open, [](Ui& window) {
        Capture(window);
        window.Press(Key::kEscape);
    });
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // GoogleTest has already removed its own flags from argv, which leaves the program, the folder
    // and the language.
    if (argc != 3) {
        std::cerr << "Usage: tour FOLDER LANGUAGE [--gtest_filter=Tour.SCENE]\n";
        return EXIT_FAILURE;
    }
    g_folder = argv[1];
    g_language = argv[2];
    const bool passed = RUN_ALL_TESTS() == 0;
    // A filtered run shows only some of the windows, so the check for completeness would fail
    // without reason.
    const bool isWholeTour = GTEST_FLAG_GET(filter) == "*";
    return passed && (!isWholeTour || ShowedEverything()) ? EXIT_SUCCESS : EXIT_FAILURE;
}
