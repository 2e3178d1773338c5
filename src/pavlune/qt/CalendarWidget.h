#pragma once

#include <array>
#include <functional>

#include <QDate>
#include <QSet>
#include <QWidget>

class CDayButton;
class QLabel;
class QToolButton;

/// What a `CCalendarWidget` shows.
struct SCalendarState {
    QDate month;  ///< its first day
    QDate selected;
    QDate today;
    QDate first{100, 1, 1};
    QDate last{9999, 12, 31};
    QSet<QDate> marked;
    QStringList weekdayNames;
    QStringList monthNames;
    bool isMonthLocked = false;
    bool showsTitle = true;
};

/// A month as a grid of day buttons, each named by its ISO date. It is one tab stop: the arrow keys move from day to
/// day, and Space or Enter chooses.
class CCalendarWidget final : public QWidget {
public:
    using DayHandler = std::function<void(bool isDoubleClick)>;

    explicit CCalendarWidget(DayHandler onDayChosen);

    /// Shows the state as it is now.
    void Refresh();
    void ShowMonthOf(QDate day);
    /// Stays within the range.
    void TurnMonth(int months);

    SCalendarState state;

private:
    static constexpr int kWeekdays = 7;
    static constexpr int kWeeks = 6;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    QToolButton* MakeTurnButton(const char* name, Qt::ArrowType arrow, int months);
    bool CanTurn(int months) const;
    bool IsInRange(QDate day) const { return day >= state.first && day <= state.last; }
    bool IsShown(QDate day) const { return day.year() == state.month.year() && day.month() == state.month.month(); }
    void Choose(QDate day, bool isDoubleClick);

    DayHandler m_onDayChosen;
    /// The day that the keyboard is on.
    QDate m_cursor;
    QLabel* m_title;
    QToolButton* m_previous;
    QToolButton* m_next;
    std::array<QLabel*, kWeekdays> m_weekdays{};
    std::array<CDayButton*, std::size_t{kWeekdays} * kWeeks> m_days{};
};
