#pragma once

#include <initializer_list>

#include <QString>

class QLabel;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

// What the host's own pages are made of, so that they look alike.

/// The gap between a page's content and its edge.
inline constexpr int kPageMargin = 12;

/// `GetThemeText` for Qt.
QString ThemeText(const char* key);

/// Gives a page its layout, with the usual margins.
QVBoxLayout* MakePageLayout(QWidget* page);
QLabel* MakeHeading(const char* textKey);
/// A quiet, wrapping line of plain text.
QLabel* MakeHint(const QString& text = {});
/// A list with a column for each key, which shows a hint in its middle while it has no rows.
QTreeWidget* MakeTable(std::initializer_list<const char*> columnKeys, const char* emptyKey);
