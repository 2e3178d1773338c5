/*
 * Draws a month as six weeks of day buttons and lets mouse or keyboard choose one. The public
 * `state` is the single source of what is shown: code changes it and then calls `Refresh`, which
 * pushes it into the labels and buttons. Clicks and keys both end in `Choose`, which records the
 * day before it calls the handler. The buttons take no focus, so key presses arrive at the
 * calendar, which tracks the keyboard's day in `m_cursor`.
 */
#include "pavlune/qt/CalendarWidget.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "pavlune/ThemeManager.h"
#include "pavlune/qt/Convert.h"

/// A marked day is filled, the selected one has a ring, today is underlined and the keyboard's has a dotted ring. Days
/// of the neighbouring months only fill the grid: they are greyed out, nameless and never marked.
class CDayButton final : public QAbstractButton {
public:
    explicit CDayButton(std::function<void(QDate, bool)> choose) : m_choose(std::move(choose)) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, [this] { m_choose(m_day, false); });
    }

    void ShowDay(QDate day, const SCalendarState& state, bool isInMonth, bool hasCursor) {
        m_day = day;
        m_isMarked = isInMonth && state.marked.contains(day);
        m_isSelected = isInMonth && day == state.selected;
        m_isToday = isInMonth && day == state.today;
        m_hasCursor = hasCursor;
        setText(QString::number(day.day()));
        // Set before the object name, which is copied from it.
        setAccessibleName(day.toString(Qt::ISODate));
        setObjectName(isInMonth ? accessibleName() : QString());
        // An invalid `QVariant` removes the dynamic property, so a day of a neighbouring month has
        // none, rather than one that is false.
        setProperty("marked", isInMonth ? QVariant(m_isMarked) : QVariant());
        update();
    }

    QSize sizeHint() const override { return {fontMetrics().height() * 5 / 2, fontMetrics().height() * 2}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    // The first click of a double click has already called `m_choose` with false; this adds a call
    // with true. The base handler is left out because it would treat the second press as an
    // ordinary one and produce another click.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            m_choose(m_day, true);
        }
    }

    void paintEvent(QPaintEvent*) override {
        constexpr qreal kRadius = 5;
        constexpr int kHoverAlpha = 40;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;

        QColor fill = palette().color(group, QPalette::Highlight);
        if (!m_isMarked) {
            // An unmarked day is still painted, but with no opacity, or with a faint tint under
            // the mouse.
            fill.setAlpha(underMouse() && isEnabled() ? kHoverAlpha : 0);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The fill is inset by 3 and the ring below by 1; the radii differ by the same 2, which
        // keeps the two corners parallel.
        painter.drawRoundedRect(rect().adjusted(3, 3, -3, -3), kRadius - 2, kRadius - 2);

        if (m_isSelected || m_hasCursor) {
            painter.setPen(
                QPen(palette().windowText(), m_isSelected ? 2 : 1, m_hasCursor ? Qt::DotLine : Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), kRadius, kRadius);
        }

        QFont face = font();
        face.setBold(m_isMarked);
        face.setUnderline(m_isToday);
        painter.setFont(face);
        painter.setPen(palette().color(group, m_isMarked ? QPalette::HighlightedText : QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

    std::function<void(QDate, bool)> m_choose;
    QDate m_day;
    bool m_isMarked = false;
    bool m_isSelected = false;
    bool m_isToday = false;
    bool m_hasCursor = false;
};

CCalendarWidget::CCalendarWidget(DayHandler onDayChosen)
    : m_onDayChosen(std::move(onDayChosen)),
      m_title(new QLabel),
      m_previous(MakeTurnButton("Sys_PreMonth", Qt::LeftArrow, -1)),
      m_next(MakeTurnButton("Sys_NextMonth", Qt::RightArrow, 1)) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont bold;
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setAlignment(Qt::AlignCenter);

    // The labels and buttons are created without a parent. Adding them to this layout makes them
    // children of the calendar, which then deletes them.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->addWidget(m_previous, 0, 0, Qt::AlignLeft);
    grid->addWidget(m_title, 0, 1, 1, kWeekdays - 2);
    grid->addWidget(m_next, 0, kWeekdays - 1, Qt::AlignRight);
    for (int column = 0; column < kWeekdays; ++column) {
        QLabel* name = m_weekdays[column] = new QLabel;
        name->setAlignment(Qt::AlignCenter);
        name->setContentsMargins(2, 4, 2, 4);
        name->setForegroundRole(QPalette::PlaceholderText);
        grid->addWidget(name, 1, column);
        grid->setColumnStretch(column, 1);
    }
    for (int cell = 0; cell < std::ssize(m_days); ++cell) {
        m_days[cell] = new CDayButton([this](QDate day, bool isDoubleClick) { Choose(day, isDoubleClick); });
        // Rows 0 and 1 hold the title and the weekday names. Cell 8, for example, lands in row 2 +
        // 8 / 7 = 3, column 8 % 7 = 1.
        grid->addWidget(m_days[cell], 2 + cell / kWeekdays, cell % kWeekdays);
    }
}

QToolButton* CCalendarWidget::MakeTurnButton(const char* name, Qt::ArrowType arrow, int months) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAccessibleName(ToQt(Translate(name)));
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, [this, months] { TurnMonth(months); });
    return button;
}

void CCalendarWidget::Refresh() {
    constexpr int kShortNameLength = 3;
    // `value` gives an empty name when the list has not been filled, where indexing would fail.
    m_title->setText(ToQt(Translate("Sys_MonthOfYear"))
                         .arg(state.monthNames.value(state.month.month() - 1))
                         .arg(state.month.year()));
    m_title->setVisible(state.showsTitle);
    m_previous->setVisible(!state.isMonthLocked);
    m_previous->setEnabled(CanTurn(-1));
    m_next->setVisible(!state.isMonthLocked);
    m_next->setEnabled(CanTurn(1));
    for (int column = 0; column < kWeekdays; ++column) {
        m_weekdays[column]->setText(state.weekdayNames.value(column).left(kShortNameLength));
    }

    // After a change of month the cursor would be on a day that isn't shown, so it goes to the
    // selected day if that is in this month, otherwise to the first.
    if (!IsShown(m_cursor)) {
        m_cursor = IsShown(state.selected) ? state.selected : state.month;
    }
    // Qt sets this attribute on a window once the user moves the focus by keyboard, so a mouse
    // click alone shows no dotted ring.
    const bool showsCursor = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    // Qt counts Monday as 1 and Sunday as 7, so the remainder is the number of days since Sunday.
    // A month that starts on a Wednesday goes back 3 days, one that starts on a Sunday none. The
    // weekday names must therefore begin with Sunday.
    QDate day = state.month.addDays(-(state.month.dayOfWeek() % kWeekdays));
    for (CDayButton* button : m_days) {
        button->ShowDay(day, state, IsShown(day), showsCursor && day == m_cursor);
        button->setEnabled(IsShown(day) && IsInRange(day));
        day = day.addDays(1);
    }
}

void CCalendarWidget::ShowMonthOf(QDate day) {
    if (day.isValid()) {
        // The rest of the class relies on `month` being a first day: the 17th goes back 16 days.
        state.month = day.addDays(1 - day.day());
        Refresh();
    }
}

// A month can be turned to if at least one of its days is in range. With `first` on 15 March,
// April can turn back, as 1 April is later than the 15th, but March cannot, as 1 March is not.
// Forward, the first day of the next month must not be after `last`.
bool CCalendarWidget::CanTurn(int months) const {
    const QDate month = state.month.addMonths(months);
    return months < 0 ? month.addMonths(1) > state.first : month <= state.last;
}

void CCalendarWidget::TurnMonth(int months) {
    if (CanTurn(months)) {
        ShowMonthOf(state.month.addMonths(months));
    }
}

void CCalendarWidget::Choose(QDate day, bool isDoubleClick) {
    if (IsInRange(day)) {
        // The handler is told nothing but the kind of click, so the day must be in
        // `state.selected` before the call.
        state.selected = m_cursor = day;
        Refresh();
        // The handler may keep the thread busy; the user sees the choice first.
        repaint();
        m_onDayChosen(isDoubleClick);
    }
}

void CCalendarWidget::keyPressEvent(QKeyEvent* event) {
    static const QHash<int, int> kSteps = {
        {Qt::Key_Left, -1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -kWeekdays}, {Qt::Key_Down, kWeekdays}};
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        Choose(m_cursor, false);
    } else if (!kSteps.contains(key)) {
        // Other keys go on to the parent widget. An arrow key that cannot move, at the end of the
        // range or of a locked month, stops here and does nothing.
        QWidget::keyPressEvent(event);
    } else if (const QDate day = m_cursor.addDays(kSteps[key]);
               IsInRange(day) && (IsShown(day) || !state.isMonthLocked)) {
        // Both this and the cursor are set before `ShowMonthOf`, whose refresh reads them: the
        // attribute makes the ring appear, and a cursor already in the new month is left where it
        // is.
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        m_cursor = day;
        ShowMonthOf(day);
    }
}

// The dotted ring depends on the focus, so gaining or losing it redraws the days.
void CCalendarWidget::focusInEvent(QFocusEvent*) {
    Refresh();
}

void CCalendarWidget::focusOutEvent(QFocusEvent*) {
    Refresh();
}
