/*
 * Carries out the steps of a script on real widgets. Actions get their widget from Reach, which
 * lets pending events arrive and insists on a visible, enabled widget, while most queries use Find
 * and so can also read hidden or disabled ones. Any step that cannot be done ends in StopScript,
 * which throws. The free functions at the end read message boxes and move events and timers along
 * without fixed delays.
 */
#include "uisupport/Ui.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include "pavlune/qt/Convert.h"

namespace {

template <class Widget>
Widget& As(QWidget& widget) {
    auto* typed = qobject_cast<Widget*>(&widget);
    if (!typed) {
        StopScript(FromQt(widget.objectName()) + " is no " + Widget::staticMetaObject.className());
    }
    return *typed;
}

}  // namespace

QWidget& Ui::Find(const CString& name) const {
    QWidget* widget = m_root;
    // Each step searches all descendants of the widget found before, so "Page/Save" also finds a
    // Save button several levels below Page.
    for (const QString& step : ToQt(name).split('/')) {
        const QList<QWidget*> named = widget->findChildren<QWidget*>(step);
        if (named.isEmpty()) {
            StopScript("there is no element " + name);
        }
        const auto visible = std::find_if(named.begin(), named.end(), std::mem_fn(&QWidget::isVisible));
        // Falls back to a hidden widget, so that IsVisible can answer false instead of ending the
        // script.
        widget = visible == named.end() ? named.front() : *visible;
    }
    return *widget;
}

QWidget& Ui::Reach(const CString& name) const {
    ProcessEvents();
    QWidget& widget = Find(name);
    if (!widget.isVisible() || !widget.isEnabled()) {
        StopScript(name + (widget.isVisible() ? " is disabled" : " is not visible"));
    }
    return widget;
}

void Ui::Click(const CString& name) {
    QWidget& widget = Reach(name);
    // A check box or radio button answers only where its mark and text are, which is at its left.
    const QPoint point(std::min(widget.width() / 2, 8), widget.height() / 2);
    // A widget 100 pixels wide is hit at x = 8, one 10 pixels wide at x = 5.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, point);
}

void Ui::Check(const CString& name, bool checked) {
    // If the state is right already, nothing is clicked, and the box does not even have to be
    // visible or enabled.
    if (IsChecked(name) != checked) {
        Click(name);
    }
}

void Ui::Type(const CString& name, const CString& text) {
    auto& edit = As<QLineEdit>(Reach(name));
    edit.setFocus();
    edit.selectAll();
    if (text.IsEmpty()) {
        // The first character typed replaces the selection; with an empty text there is none, so
        // the selection is deleted by key.
        QTest::keyClick(&edit, Qt::Key_Delete);
    }
    // Going by UTF-32 sends a character beyond the basic plane, such as an emoji, as one key event
    // and not as two halves.
    for (const char32_t character : ToQt(text).toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString::fromUcs4(&character, 1), {});
    }
}

void Ui::Paste(const CString& name, const CString& text) {
    auto& edit = As<QLineEdit>(Reach(name));
    QGuiApplication::clipboard()->setText(ToQt(text));
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

void Ui::Press(Key key) {
    // Indexed by the value of Key, so the order has to match that enum.
    constexpr Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,   Qt::Key_Space,
                                 Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Delete};
    QWidget* focused = m_root->window()->focusWidget();
    QTest::keyClick(focused ? focused : m_root, kKeys[static_cast<int>(key)]);
}

void Ui::RequestClose() {
    m_root->window()->close();
}

CString Ui::ClickForMessage(const CString& name) {
    return MessageOf([&] { Click(name); });
}

void Ui::ClickForWindow(const CString& name, const Script& script) {
    RunWindow([&] { Click(name); }, script);
}

CString Ui::Text(const CString& name) const {
    QWidget& widget = Find(name);
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        // Qt writes a literal ampersand in a button as two: "Save && close" is returned as "Save &
        // close".
        return FromQt(button->text().replace("&&", "&"));
    }
    // The first property that the widget has decides, even if its value is empty: labels and edit
    // boxes have "text", combo boxes "currentText", group boxes "title".
    for (const char* property : {"text", "currentText", "title"}) {
        if (const QVariant text = widget.property(property); text.isValid()) {
            return FromQt(text.toString());
        }
    }
    StopScript(name + " has no text");
}

bool Ui::IsChecked(const CString& name) const {
    return As<QAbstractButton>(Find(name)).isChecked();
}

bool Ui::IsEnabled(const CString& name) const {
    return Find(name).isEnabled();
}

bool Ui::IsVisible(const CString& name) const {
    ProcessEvents();
    return Find(name).isVisible();
}

CString Ui::Focused() const {
    const QWidget* focused = m_root->window()->focusWidget();
    // The focus may be on an unnamed or Qt-named part of a compound widget; its nearest properly
    // named ancestor is the element meant.
    while (focused && (focused->objectName().isEmpty() || focused->objectName().startsWith("qt_"))) {
        focused = focused->parentWidget();
    }
    return focused ? FromQt(focused->objectName()) : CString();
}

CString Ui::Title() const {
    return FromQt(m_root->window()->windowTitle());
}

bool Ui::IsOpen() const {
    return m_root->isVisible();
}

Script ReadMessage(CString& text) {
    // The script keeps a reference, so the string has to live until the script has run.
    return [&text](Ui& box) {
        if (box.Root()->objectName() != "CThemeMessageBox") {
            StopScript("expected a message box, not " + FromQt(box.Root()->objectName()));
        }
        text = box.Text("Text");
        box.Click("Ok");
    };
}

CString MessageOf(const Action& action) {
    CString text;
    RunWindow(action, ReadMessage(text));
    return text;
}

void ProcessEvents() {
    // A change travels up one layout with each pass.
    constexpr int kPasses = 12;
    for (int pass = 0; pass < kPasses; ++pass) {
        QCoreApplication::processEvents();
    }
}

void WaitUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    QTimer wakeUp;
    // WaitForMoreEvents sleeps until something arrives. This timer wakes it every 5 ms, so the
    // condition and the deadline are checked even when nothing else happens.
    wakeUp.start(5);
    while (!condition()) {
        if (deadline.hasExpired()) {
            StopScript("what was waited for did not happen");
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void TickTimers() {
    // One timer's handler may delete or stop others; the guarded pointers and the check for
    // isActive below take care of that. Timers started meanwhile wait for the next call.
    QList<QPointer<QTimer>> timers;
    for (QTimer* timer : qApp->findChildren<QTimer*>("CThemeDispatcherTimer")) {
        timers.append(timer);
    }
    for (QTimer* timer : timers) {
        if (timer && timer->isActive()) {
            // An event with the timer's own id makes QTimer emit its timeout at once, whatever its
            // interval.
            QTimerEvent tick(timer->timerId());
            QCoreApplication::sendEvent(timer, &tick);
        }
    }
}
