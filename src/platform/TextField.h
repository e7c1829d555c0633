#pragma once

#include "platform/DelegatePointer.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace platform {

class TextField;

// The platform's text field delegate. Every operation is optional.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField *textField) { return true; }
    virtual void textFieldDidBeginEditing(TextField *textField) {}
    virtual bool textFieldShouldEndEditing(TextField *textField) { return true; }
    virtual void textFieldDidEndEditing(TextField *textField) {}
    // `location`/`length` name the replaced range of the current text.
    virtual bool textFieldShouldChangeCharacters(TextField *textField, int location, int length,
                                                 const QString &replacement)
    {
        return true;
    }
    virtual bool textFieldShouldClear(TextField *textField) { return true; }
    virtual bool textFieldShouldReturn(TextField *textField) { return true; }
};

// A one-line text field with the platform's behaviour on a QLineEdit:
// placeholder, secure entry, the keyboard kind as an input filter, return
// key kind, begin/end editing and should-change callbacks. Editing begins
// when it takes focus and ends when it loses it; a press anywhere else in
// the window ends editing. The filter and the delegate see every way text
// comes in: typing, input methods, and pasting by key, from the context
// menu or with the middle button; dropping is off. The number pad and the
// phone pad take digits only (phone and SMS-code fields): a paste into them
// puts in the digits the pasted text holds, as many as the field has room
// for, without the "+86" a phone pad's number may begin with.
class TextField : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
public:
    enum class KeyboardType {
        Default,
        ASCIICapable,
        NumbersAndPunctuation,
        URL,
        NumberPad,
        PhonePad,
        NamePhonePad,
        EmailAddress,
        DecimalPad,
    };
    enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Done };
    enum class BorderStyle { None, Line, Bezel, RoundedRect };
    // When the clear button shows: never, while editing, while not
    // editing, or always; in every mode only while there is text.
    enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };

    explicit TextField(QWidget *parent = nullptr);
    TextField(const QRect &frame, QWidget *parent);
    ~TextField() override;

    // The delegate is not owned; when it is a QObject that is destroyed, it
    // is no longer called.
    void setDelegate(TextFieldDelegate *delegate);
    TextFieldDelegate *delegate() const;

    void setPlaceholder(const QString &text) { setPlaceholderText(text); }
    QString placeholder() const { return placeholderText(); }
    void setPlaceholderColor(const QColor &color);
    QColor placeholderColor() const;
    // The placeholder's font; by default the field's own font.
    void setPlaceholderFont(const QFont &font);
    QFont placeholderFont() const;
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const;
    void setKeyboardType(KeyboardType type);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setBorderStyle(BorderStyle style);
    BorderStyle borderStyle() const { return m_borderStyle; }
    // The clear button at the right end (object name "clearButton"): a grey
    // circle with a white cross, drawn here, so no icon theme is looked up
    // (QLineEdit's own clear button reads the theme's index files the first
    // time, some 10 ms). A tap asks the delegate (textFieldShouldClear),
    // then empties the field and sends textChanged and textEdited with the
    // empty text, as QLineEdit's does; the focus stays where it was.
    void setClearButtonMode(ClearButtonMode mode);
    ClearButtonMode clearButtonMode() const { return m_clearButtonMode; }
    void setTextColor(const QColor &color);
    void setTextAlignment(Qt::Alignment alignment) { setAlignment(alignment | Qt::AlignVCenter); }
    void setBackgroundColor(const QColor &color);
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    void setMinimumFontSize(qreal pixelSize);
    // A fixed font size in points (pixels); kept as the upper bound while
    // shrinking to fit.
    void setFont(const QFont &font);
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const;
    void setTag(int tag);
    int tag() const;

    bool isEditing() const { return m_editing; }
    // Starts editing (takes focus) when the delegate agrees.
    bool becomeFirstResponder();
    // Ends editing (gives up focus) when the delegate agrees.
    bool resignFirstResponder();

    // Whether `text` may be typed with the current keyboard kind.
    bool keyboardAccepts(const QString &text) const;

Q_SIGNALS:
    void didBeginEditing();
    void didEndEditing();
    // Return was pressed and the delegate allowed it.
    void shouldReturnAccepted();

protected:
    // Drawing hook for the placeholder, shown while the text is empty:
    // `rect` is the text area. The default draws placeholderText() in the
    // placeholder font and colour with the field's alignment, elided at
    // the right.
    virtual void drawPlaceholderInRect(QPainter &painter, const QRect &rect);
    // The area the text and the placeholder are drawn in.
    QRect textRect() const;

    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool allowChange(int location, int length, const QString &replacement);
    // Whether the keyboard kind takes digits only (number and phone pads).
    bool takesDigitsOnly() const;
    // A paste into a digits-only field: the digits of the clipboard's (or
    // the selection's) text, checked by the delegate, put in where the
    // selection or the cursor is.
    void pasteDigits(QClipboard::Mode mode);
    bool allowChangeTo(const QString &proposed);
    // Runs an edit QLineEdit makes by itself (menu, middle button, editing
    // keys) and keeps its outcome only when allowChangeTo agrees.
    void editChecked(const std::function<void()> &edit);
    QPair<int, int> replacedRange() const;
    void updateStyle();
    void updateClearButton();
    void clearTapped();
    void drawBackgroundAndBorder();
    void fitFont();

    DelegatePointer<TextFieldDelegate> m_delegate;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    BorderStyle m_borderStyle = BorderStyle::None;
    ClearButtonMode m_clearButtonMode = ClearButtonMode::Never;
    QAction *m_clearAction = nullptr;
    QColor m_textColor = Qt::black;
    QColor m_backgroundColor = Qt::transparent;
    QColor m_placeholderColor;
    QFont m_placeholderFont;
    bool m_hasPlaceholderFont = false;
    QFont m_baseFont;
    qreal m_minimumFontSize = 0;
    bool m_adjustsFontSize = false;
    bool m_editing = false;
};

} // namespace platform
