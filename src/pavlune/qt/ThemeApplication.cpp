#include "pavlune/qt/ThemeApplication.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <QUrl>

#include "classlib/Paths.h"
#include "pavlune/ThemeManager.h"
#include "pavlune/qt/Convert.h"

namespace {

QWidget* FrontWindow() {
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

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
            const CString filter = (choice.filterName + " (" + choice.patterns + ")").Trim();
            chooser.setNameFilters({ToQt(filter), QFileDialog::tr("All Files (*)")});
        }
        return RunChooser(chooser);
    }
};

/// A disabled box often shows a value that the user has to read, and some styles all but hide it.
void KeepDisabledValuesLegible() {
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
    : QApplication(argc, argv), m_desktop(std::make_unique<CQtDesktop>()) {
    SetDesktop(m_desktop.get());
    KeepDisabledValuesLegible();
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
    m_qtTexts = std::make_unique<QTranslator>();
    if (m_qtTexts->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(m_qtTexts.get());
    }
    return true;
}
