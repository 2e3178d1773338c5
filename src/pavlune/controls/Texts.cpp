/*
 * Implements text block, image, text box and password box, each as a theme control around one Qt
 * widget. Attribute handlers set up in the constructors write straight to the widget, which holds
 * the current text; the string object kept beside it is compared with the widget whenever GetText
 * is called. Input leaves as theme events: a click from a clickable label, or an edit event when
 * the user types. Alignment is read from the control again after property changes.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "pavlune/ThemeControlBase.h"
#include "pavlune/ThemeControls.h"
#include "pavlune/ThemeEvents.h"
#include "pavlune/ThemeManager.h"
#include "pavlune/markup/Markup.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"

namespace {

/// The string object for a widget's text, made anew only when the text has changed.
IThemeString* Refresh(CRef<IThemeString>& string, const QString& shown) {
    // The caller gets a borrowed pointer. The reference stays in the cache and is replaced by the
    // first call after the text has changed.
    if (const CString text = FromQt(shown); !string || string->GetText() != text) {
        string = MakeThemeString(text);
    }
    return string.Get();
}

/// The inputs beside a label that were named after it follow its text.
void RenameInputs(const QLabel& label, const QString& previous) {
    // An empty previous text would match each sibling that has no accessible name.
    if (previous.isEmpty() || !label.parentWidget()) {
        return;
    }
    // Only direct children of the label's parent are searched, so an input inside a nested panel
    // keeps its name. If a label changes from "Name" to "Title", a sibling called "Name" becomes
    // "Title" too.
    for (QWidget* input : label.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (input->accessibleName() == previous) {
            input->setAccessibleName(label.text());
        }
    }
}

// Values not named here fall back to the left and to the vertical centre.
Qt::Alignment ContentAlignment(IThemeControl& control) {
    const HorizontalAlignmentType horizontal = control.GetHorizontalContentAlignment();
    const VerticalAlignmentType vertical = control.GetVerticalContentAlignment();
    return (horizontal == HorizontalAlignmentType::kRight    ? Qt::AlignRight
            : horizontal == HorizontalAlignmentType::kCenter ? Qt::AlignHCenter
                                                             : Qt::AlignLeft) |
           (vertical == VerticalAlignmentType::kTop      ? Qt::AlignTop
            : vertical == VerticalAlignmentType::kBottom ? Qt::AlignBottom
                                                         : Qt::AlignVCenter);
}

/// A label that, once it has a handler, is pressed like a button.
class CLabel final : public QLabel {
public:
    void MakeClickable(std::function<void()> onClick) {
        m_onClick = std::move(onClick);
        // Keys reach a widget only while it has the focus, so the label has to accept Tab before
        // it can be pressed from the keyboard.
        setFocusPolicy(Qt::TabFocus);
    }

private:
    // Qt sends the release to the widget that accepted the press. Without a handler the press is
    // passed on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->setAccepted(m_onClick != nullptr); }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // As with a button, letting go outside the label cancels the press. The event is accepted
        // only if the click counts, and that state then decides whether the handler runs.
        event->setAccepted(m_onClick && event->button() == Qt::LeftButton && rect().contains(event->pos()));
        if (event->isAccepted()) {
            m_onClick();
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Other keys stay unaccepted, so Qt offers them to the parent.
        event->setAccepted(m_onClick && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return));
        if (event->isAccepted()) {
            m_onClick();
        }
    }

    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // Drawn after the label's own content, so that the frame stays visible on top of it.
        if (hasFocus()) {
            QStyleOptionFocusRect frame;
            frame.initFrom(this);
            QStylePainter(this).drawPrimitive(QStyle::PE_FrameFocusRect, frame);
        }
    }

    std::function<void()> m_onClick;
};

class CThemeEleTextBlock final : public CDVRObject<CThemeEleTextBlock, CThemeControlBase>,
                                 public virtual IThemeEleTextBlock {
public:
    CThemeEleTextBlock() {
        // QLabel would otherwise guess the format and could treat text that looks like HTML as
        // rich text.
        m_label->setTextFormat(Qt::PlainText);
        AddTextAttribute("Text", [this](const CString& text) { SetText(text.GetString()); });
        AddAttributeReader("TextWrapping", [this](IDVRStream* node) {
            // "Wrap" is at position 0. "NoWrap", an unknown word and a missing attribute all
            // compare unequal to 0 and turn wrapping off.
            m_label->setWordWrap(ReadWord(node, "TextWrapping", {"Wrap", "NoWrap"}) == 0);
        });
        AddAttribute<bool>("IsClickable", [this](bool isClickable) {
            // False leaves the label as it is and does not take away a handler set earlier.
            if (isClickable) {
                m_label->MakeClickable([this] {
                    CThemeEventMouse click(kEventClick);
                    FireEvent(&click);
                });
            }
        });
    }

    IThemeString* GetText() override { return Refresh(m_text, m_label->text()); }
    void SetText(const char* text) override {
        // Taken before setText overwrites it, because RenameInputs finds the inputs by the old
        // text.
        const QString previous = m_label->text();
        m_label->setText(QString::fromUtf8(text));
        RenameInputs(*m_label, previous);
    }

    void OnPropertyChanged(IDVRProperty* property) override {
        CThemeControlBase::OnPropertyChanged(property);
        // The alignment is read anew whichever property changed, so a new alignment property needs
        // no case of its own here.
        m_label->setAlignment(ContentAlignment(*this));
    }

private:
    CLabel* m_label = CElementPeer::Attach(*this, new CLabel);
    CRef<IThemeString> m_text;
};

class CThemeEleImage final : public CDVRObject<CThemeEleImage, CThemeControlBase>, public virtual IThemeEleImage {
public:
    CThemeEleImage() {
        m_label->setScaledContents(true);
        // A fixed policy keeps layouts from stretching the label, and with it the scaled picture,
        // beyond its size hint.
        m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        AddAttributeReader("Source", [this](IDVRStream* node) {
            // A missing attribute is no error; only a named file that does not load is reported.
            if (CString file; ReadThemeAttribute(node, "Source", &file) && !SetSource(file)) {
                node->ReportError("cannot read the picture " + file);
            }
        });
    }

    bool SetSource(const CString& file) override {
        const QPixmap picture(ToQt(CThemeManager::GetThemeManger()->GetThemeFile(file)));
        // The picture is set even if loading failed, so a bad file clears the former picture and
        // the result is false.
        m_label->setPixmap(picture);
        return !picture.isNull();
    }

private:
    QLabel* m_label = CElementPeer::Attach(*this, new QLabel);
};

class CThemeEditBase : public CThemeControlBase, public virtual IThemeControlEdit {
public:
    CThemeEditBase() {
        AddTextAttribute("Text", [this](const CString& text) { m_edit->setText(ToQt(text)); });
        AddTextAttribute("Placeholder", [this](const CString& text) { m_edit->setPlaceholderText(ToQt(text)); });
        AddAttribute<bool>("IsReadOnly", [this](bool readOnly) { m_edit->setReadOnly(readOnly); });
        AddAttribute<int>("MaxLength", [this](int length) { m_edit->setMaxLength(length); });
        // Unlike textChanged, textEdited is not emitted for text set by code, so a handler can
        // call SetText without causing another event.
        QObject::connect(m_edit, &QLineEdit::textEdited, [this] {
            CThemeEventEdit event;
            FireEvent(&event);
        });
    }

    IThemeString* GetText() override { return Refresh(m_text, m_edit->text()); }

    void SetText(IThemeString* text) override {
        // The given object is kept, and GetText returns this same object for as long as its text
        // matches what the edit shows. A null text empties the edit.
        m_text = CRef<IThemeString>::Share(text);
        // A handler that writes back what was just typed must not move the cursor.
        if (const QString shown = text ? ToQt(text->GetText()) : QString(); shown != m_edit->text()) {
            m_edit->setText(shown);
        }
    }

    void SetIsFocused(bool focused) override {
        CThemeControlBase::SetIsFocused(focused);
        if (focused) {
            // With everything selected, the first key typed replaces the old text.
            m_edit->selectAll();
        }
    }

    void OnPropertyChanged(IDVRProperty* property) override {
        CThemeControlBase::OnPropertyChanged(property);
        m_edit->setAlignment(ContentAlignment(*this));
    }

protected:
    QLineEdit* m_edit = CElementPeer::Attach(*this, new QLineEdit);

private:
    CRef<IThemeString> m_text;
};

class CThemeControlEdit final : public CDVRObject<CThemeControlEdit, CThemeEditBase> {};

class CThemeControlEditPassword final : public CDVRObject<CThemeControlEditPassword, CThemeEditBase>,
                                        public virtual IThemeControlEditPassword {
public:
    // Only the display is masked; GetText still returns the characters that were typed.
    CThemeControlEditPassword() { m_edit->setEchoMode(QLineEdit::Password); }
};

IDVRClassObjectImp<CThemeEleTextBlock> g_textBlock("TextBlock");
IDVRClassObjectImp<CThemeEleImage> g_image("Image");
IDVRClassObjectImp<CThemeControlEdit> g_textBox("TextBox");
IDVRClassObjectImp<CThemeControlEditPassword> g_passwordBox("PasswordBox");

}  // namespace
