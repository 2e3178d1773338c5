#pragma once

#include <memory>

#include <QApplication>

#include "classlib/Desktop.h"

class QAbstractNativeEventFilter;
class QTranslator;

/// The application object of a host: Qt, the real desktop services, and the language of the desktop's locale.
class CThemeApplication : public QApplication {
public:
    CThemeApplication(int& argc, char** argv);
    ~CThemeApplication() override;

    /// For the theme's texts, Qt's own, and the names of months and days. False when there is no such language.
    bool SetLanguage(const CString& language);

private:
    std::unique_ptr<IDesktop> m_desktop;
    std::unique_ptr<QAbstractNativeEventFilter> m_destroyWatch;
    std::unique_ptr<QTranslator> m_qtTexts;
};
