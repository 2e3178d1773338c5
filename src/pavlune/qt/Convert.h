/*
 * Converts text and colours between the theme's types and Qt's; text passes through UTF-8, and a
 * `QColor` loses its alpha.
 */
#pragma once

#include <QColor>
#include <QString>

#include "classlib/CString.h"
#include "classlib/Color.h"

inline QString ToQt(const CString& text) {
    return QString::fromStdString(text.Str());
}

inline CString FromQt(QStringView text) {
    return text.toUtf8().toStdString();
}

inline QColor ToQColor(COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

inline COLORREF FromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}
