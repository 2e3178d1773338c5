#include "kumain/frame/Widgets.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "DKuPublicView/ThemeApiEx.h"
#include "pavlune/qt/Convert.h"

namespace {

QColor QuietColor(const QPalette& palette) {
    constexpr int kQuietAlpha = 165;
    QColor color = palette.color(QPalette::WindowText);
    color.setAlpha(kQuietAlpha);
    return color;
}

class CPaddedCells final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        constexpr QSize kPadding(16, 8);
        return QStyledItemDelegate::sizeHint(option, index) + kPadding;
    }
};

class CTable final : public QTreeWidget {
public:
    explicit CTable(QString emptyHint) : m_emptyHint(std::move(emptyHint)) {}

private:
    void paintEvent(QPaintEvent* event) override {
        QTreeWidget::paintEvent(event);
        if (topLevelItemCount() == 0) {
            QPainter painter(viewport());
            painter.setPen(QuietColor(palette()));
            painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, m_emptyHint);
        }
    }

    QString m_emptyHint;
};

}  // namespace

QString ThemeText(const char* key) {
    return ToQt(GetThemeText(key));
}

QVBoxLayout* MakePageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    return layout;
}

QLabel* MakeHeading(const char* textKey) {
    auto* label = new QLabel(ThemeText(textKey));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* MakeHint(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QuietColor(palette));
    label->setPalette(palette);
    return label;
}

QTreeWidget* MakeTable(std::initializer_list<const char*> columnKeys, const char* emptyKey) {
    QStringList headings;
    for (const char* key : columnKeys) {
        headings.append(ThemeText(key));
    }
    auto* table = new CTable(ThemeText(emptyKey));
    table->setHeaderLabels(headings);
    table->setRootIsDecorated(false);
    table->setUniformRowHeights(true);
    table->setAlternatingRowColors(true);
    table->setItemDelegate(new CPaddedCells(table));
    table->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}
