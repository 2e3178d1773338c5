/*
 * Sets up the application object and provides desktop services: file choosers, messages, links and
 * the number of screens. The constructor registers these services, installs a filter that spots
 * native windows destroyed from outside, adjusts the colours of disabled boxes and picks a
 * language. SetLanguage asks the theme manager first and changes Qt's locale and texts only if it
 * agrees. The destructor withdraws the services before their object is freed.
 */
#include "pavlune/qt/ThemeApplication.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <QUrl>

#include "classlib/Paths.h"
#include "pavlune/ThemeManager.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/DialogWidget.h"

namespace {

// The modal window comes first, so that a further dialog opens above it. The result is null when
// no window of the program is active, and the dialog then has no parent.
QWidget* FrontWindow() {
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

// Blocks until the user has finished; cancelling gives no value.
std::optional<CString> RunChooser(QFileDialog& chooser) {
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FromQt(chooser.selectedFiles().front());
}

class CQtDesktop final : public IDesktop {
public:
    std::optional<CString> ChooseFileToOpen(const SFileChoice& choice) override {
        return ChooseFile(choice, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }

    std::optional<CString> ChooseFileToSave(const SFileChoice& choice) override {
        return ChooseFile(choice, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }

    std::optional<CString> ChooseFolder(const CString& title, const CString& start) override {
        QFileDialog chooser(FrontWindow(), ToQt(title), ToQt(ResolvePath(start)));
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
        return RunChooser(chooser);
    }

    void ShowMessage(const CString& text) override {
        QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), ToQt(text), QMessageBox::Ok,
                        FrontWindow());
        // Otherwise Qt guesses the format, and text that looks like HTML would lose its tags.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    bool OpenUrl(const CString& url) override {
        const QUrl parsed(ToQt(url));
        return parsed.isValid() && QDesktopServices::openUrl(parsed);
    }

    int GetMonitorCount() override { return static_cast<int>(QGuiApplication::screens().size()); }

private:
    static std::optional<CString> ChooseFile(const SFileChoice& choice, QFileDialog::AcceptMode purpose,
                                             QFileDialog::FileMode mode) {
        QFileDialog chooser(FrontWindow(), ToQt(choice.title), ToQt(ResolvePath(choice.path)));
        chooser.setAcceptMode(purpose);
        chooser.setFileMode(mode);
        chooser.setDefaultSuffix(ToQt(choice.extension));
        if (!choice.patterns.IsEmpty()) {
            // "Images" and "*.png" give "Images (*.png)". With no name the text would start with a
            // space, which Trim removes.
            const CString filter = (choice.filterName + " (" + choice.patterns + ")").Trim();
            chooser.setNameFilters({ToQt(filter), QFileDialog::tr("All Files (*)")});
        }
        return RunChooser(chooser);
    }
};

/// Tells a themed window that another program, such as a window manager, has destroyed its native window. Qt does not
/// notice that on X11 and would go on with an invisible window.
class CDestroyWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        constexpr std::uint8_t kSentByAClient = 0x80;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by a client: a destroy notice is 17, and 145 (17 + 128)
        // counts as well. The type is tested first, as only then is the message known to be an XCB
        // event.
        if (type != "xcb_generic_event_t" || (event->response_type & ~kSentByAClient) != XCB_DESTROY_NOTIFY) {
            return false;
        }
        // The same notice comes to a window that watches its children: the window's own is the one to follow.
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        auto* dialog = destroyed->event == destroyed->window
                           ? dynamic_cast<CDialogWidget*>(QWidget::find(destroyed->window))
                           : nullptr;
        if (dialog) {
            // The queued call runs once the event loop comes round, not in the midst of this
            // event's handling, and is dropped if the dialog is deleted before.
            QMetaObject::invokeMethod(
                dialog, [dialog] { dialog->OnDestroyedOutside(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

/// A disabled box often shows a value that the user has to read, and some styles all but hide it.
void KeepDisabledValuesLegible() {
    // Both disabled roles get the active text colour at 55 percent opacity. The palette sets
    // nothing else, so the other colours are left alone.
    QColor ink = QApplication::palette().color(QPalette::Active, QPalette::Text);
    ink.setAlphaF(0.55F);
    QPalette palette;
    palette.setColor(QPalette::Disabled, QPalette::Text, ink);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, ink);
    QApplication::setPalette(palette, "QLineEdit");
    QApplication::setPalette(palette, "QComboBox");
}

}  // namespace

CThemeApplication::CThemeApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      m_desktop(std::make_unique<CQtDesktop>()),
      m_destroyWatch(std::make_unique<CDestroyWatch>()) {
    SetDesktop(m_desktop.get());
    installNativeEventFilter(m_destroyWatch.get());
    KeepDisabledValuesLegible();
    // Only the language part of the user's first choice counts: "de-DE" is tried as "de", and "en"
    // follows if the theme manager refuses it.
    if (!SetLanguage(FromQt(QLocale::languageToCode(QLocale(QLocale::system().uiLanguages().value(0)).language())))) {
        SetLanguage("en");
    }
}

CThemeApplication::~CThemeApplication() {
    SetDesktop(nullptr);
}

bool CThemeApplication::SetLanguage(const CString& language) {
    if (!CThemeManager::GetThemeManger()->SetLanguage(language)) {
        return false;
    }
    const QLocale locale(ToQt(language));
    QLocale::setDefault(locale);
    // Replacing the old translator destroys it, which also removes it from the application. If no
    // Qt texts load, the language change still succeeds.
    m_qtTexts = std::make_unique<QTranslator>();
    if (m_qtTexts->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(m_qtTexts.get());
    }
    return true;
}
