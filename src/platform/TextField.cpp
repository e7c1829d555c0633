#include "platform/TextField.h"

#include "platform/Label.h"
#include "platform/View.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace platform {

namespace {

// The clear button's picture at the device pixel ratio `ratio`: a grey
// circle with a white cross in a square of `side` points, drawn once per
// ratio.
QIcon clearButtonIcon(int side, qreal ratio)
{
    const QString key = QStringLiteral("platform.textfield/clear@%1/%2").arg(side).arg(ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(QSize(side, side) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF square(0, 0, side, side);
        const qreal diameter = side - 2;
        const QPointF centre = square.center();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(178, 178, 178));
        painter.drawEllipse(centre, diameter / 2, diameter / 2);
        const qreal arm = diameter * 0.2;
        painter.setPen(QPen(Qt::white, qMax(1.5, diameter / 9), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
        painter.end();
        QPixmapCache::insert(key, pixmap);
    }
    return QIcon(pixmap);
}

// The digits a text pasted into a digits-only field holds, as ASCII
// digits (a Chinese keyboard's full-width ones too). A phone number copied
// with its country code ("+86 138 0000 0000", "0086-138…") loses the code:
// the phone pads take mainland mobile numbers.
QString digitsOfPastedText(const QString &pasted, bool phone)
{
    QString kept; // digits and plus signs
    for (const QChar c : pasted) {
        if (c.isDigit())
            kept.append(QChar(u'0' + c.digitValue()));
        else if (c == u'+' || c == u'\uFF0B')
            kept.append(u'+');
    }
    if (phone) {
        if (kept.startsWith(QLatin1String("+86")))
            kept.remove(0, 3);
        else if (kept.startsWith(QLatin1String("0086")))
            kept.remove(0, 4);
    }
    kept.remove(u'+');
    return kept;
}

} // namespace

TextField::TextField(QWidget *parent)
    : QLineEdit(parent)
{
    m_baseFont = Label::systemFont(17);
    QLineEdit::setFont(m_baseFont);
    setFrame(false);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_adjustsFontSize)
            fitFont();
        updateClearButton();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        TextFieldDelegate *d = delegate();
        if (!d || d->textFieldShouldReturn(this))
            Q_EMIT shouldReturnAccepted();
    });
    updateStyle();
}

TextField::TextField(const QRect &frame, QWidget *parent)
    : TextField(parent)
{
    setGeometry(frame);
}

TextField::~TextField()
{
    if (m_editing)
        qApp->removeEventFilter(this);
}

void TextField::setDelegate(TextFieldDelegate *delegate)
{
    m_delegate = delegate;
}

TextFieldDelegate *TextField::delegate() const
{
    return m_delegate.get();
}

void TextField::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    update();
}

QColor TextField::placeholderColor() const
{
    return m_placeholderColor.isValid() ? m_placeholderColor : QColor(199, 199, 205);
}

void TextField::setPlaceholderFont(const QFont &font)
{
    m_placeholderFont = font;
    m_hasPlaceholderFont = true;
    update();
}

QFont TextField::placeholderFont() const
{
    return m_hasPlaceholderFont ? m_placeholderFont : font();
}

QRect TextField::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    r = r.marginsRemoved(textMargins());
    // The line edit's own inner margins (2 across, 1 down).
    return r.adjusted(2, 1, -2, -1);
}

void TextField::drawPlaceholderInRect(QPainter &painter, const QRect &rect)
{
    const QFont f = placeholderFont();
    painter.setFont(f);
    painter.setPen(placeholderColor());
    const QString shown = QFontMetrics(f).elidedText(placeholderText(), Qt::ElideRight, rect.width());
    painter.drawText(rect, int(QStyle::visualAlignment(layoutDirection(), alignment())), shown);
}

void TextField::paintEvent(QPaintEvent *event)
{
    // The background and the border are drawn here, under the text; the
    // line edit draws the text and the cursor; the placeholder is drawn
    // last (the line edit's own is transparent), so that subclasses can
    // draw it their way.
    drawBackgroundAndBorder();
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || placeholderText().isEmpty())
        return;
    QPainter painter(this);
    drawPlaceholderInRect(painter, textRect());
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextField::isSecureTextEntry() const
{
    return echoMode() == QLineEdit::Password;
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    switch (type) {
    case KeyboardType::NumberPad:
    case KeyboardType::PhonePad:
    case KeyboardType::DecimalPad:
        setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case KeyboardType::EmailAddress:
        setInputMethodHints(Qt::ImhEmailCharactersOnly);
        break;
    case KeyboardType::URL:
        setInputMethodHints(Qt::ImhUrlCharactersOnly);
        break;
    default:
        setInputMethodHints(Qt::ImhNone);
        break;
    }
}

bool TextField::keyboardAccepts(const QString &text) const
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool digit = u >= '0' && u <= '9';
        switch (m_keyboardType) {
        case KeyboardType::NumberPad:
        // The phone numbers typed here are mobile numbers: digits, no "+*#".
        case KeyboardType::PhonePad:
            if (!digit)
                return false;
            break;
        case KeyboardType::DecimalPad:
            if (!digit && u != '.')
                return false;
            break;
        case KeyboardType::EmailAddress:
        case KeyboardType::URL:
        case KeyboardType::ASCIICapable:
            // Printable ASCII, no spaces.
            if (u <= 0x20 || u >= 0x7f)
                return false;
            break;
        case KeyboardType::NumbersAndPunctuation:
            if (u < 0x20 || u >= 0x7f)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool TextField::allowChange(int location, int length, const QString &replacement)
{
    if (!keyboardAccepts(replacement))
        return false;
    TextFieldDelegate *d = delegate();
    return !d || d->textFieldShouldChangeCharacters(this, location, length, replacement);
}

bool TextField::allowChangeTo(const QString &proposed)
{
    const QString old = text();
    if (proposed == old)
        return true;
    // Common prefix and suffix give the replaced range.
    int prefix = 0;
    const int shorter = int(qMin(old.size(), proposed.size()));
    while (prefix < shorter && old.at(prefix) == proposed.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix
           && old.at(old.size() - 1 - suffix) == proposed.at(proposed.size() - 1 - suffix))
        ++suffix;
    const int length = int(old.size()) - prefix - suffix;
    return allowChange(prefix, length, proposed.mid(prefix, proposed.size() - prefix - suffix));
}

bool TextField::takesDigitsOnly() const
{
    return m_keyboardType == KeyboardType::NumberPad || m_keyboardType == KeyboardType::PhonePad;
}

void TextField::pasteDigits(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const auto [start, length] = replacedRange();
    const QString digits = digitsOfPastedText(QGuiApplication::clipboard()->text(mode),
                                              m_keyboardType == KeyboardType::PhonePad);
    // As many as the field has room for; a paste without digits changes
    // nothing (also leaves the selection).
    const int room = maxLength() - (int(text().size()) - length);
    const QString inserted = digits.left(qMax(0, room));
    if (inserted.isEmpty() || !allowChange(start, length, inserted))
        return;
    insert(inserted);
}

QPair<int, int> TextField::replacedRange() const
{
    if (hasSelectedText())
        return {selectionStart(), int(selectedText().size())};
    return {cursorPosition(), 0};
}

void TextField::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    updateStyle();
}

void TextField::setClearButtonMode(ClearButtonMode mode)
{
    m_clearButtonMode = mode;
    if (mode != ClearButtonMode::Never && !m_clearAction) {
        // A side widget of the line edit, which places it at the right end
        // and keeps the text clear of it while it shows.
        const int side = style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, this);
        // Added visible (the line edit shows the button it makes for it
        // whatever the action says); updateClearButton hides it.
        m_clearAction = new QAction(clearButtonIcon(side, devicePixelRatioF()), QString(), this);
        connect(m_clearAction, &QAction::triggered, this, &TextField::clearTapped);
        addAction(m_clearAction, QLineEdit::TrailingPosition);
        const QList<QObject *> shownBy = m_clearAction->associatedObjects();
        for (QObject *object : shownBy) {
            if (auto *button = qobject_cast<QToolButton *>(object))
                button->setObjectName(QStringLiteral("clearButton"));
        }
    }
    updateClearButton();
}

void TextField::updateClearButton()
{
    if (!m_clearAction)
        return;
    bool shown = !text().isEmpty();
    switch (m_clearButtonMode) {
    case ClearButtonMode::Never:
        shown = false;
        break;
    case ClearButtonMode::WhileEditing:
        shown = shown && m_editing;
        break;
    case ClearButtonMode::UnlessEditing:
        shown = shown && !m_editing;
        break;
    case ClearButtonMode::Always:
        break;
    }
    m_clearAction->setVisible(shown);
}

void TextField::clearTapped()
{
    if (text().isEmpty())
        return;
    TextFieldDelegate *d = delegate();
    if (d && !d->textFieldShouldClear(this))
        return;
    clear();
    Q_EMIT textEdited(QString());
}

void TextField::setTextColor(const QColor &color)
{
    m_textColor = color;
    updateStyle();
}

void TextField::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    updateStyle();
}

void TextField::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    fitFont();
}

void TextField::setMinimumFontSize(qreal pixelSize)
{
    m_minimumFontSize = pixelSize;
    fitFont();
}

void TextField::setFont(const QFont &font)
{
    m_baseFont = font;
    QLineEdit::setFont(font);
    fitFont();
}

void TextField::setUserInteractionEnabled(bool enabled)
{
    View::setWidgetUserInteractionEnabled(this, enabled);
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

bool TextField::isUserInteractionEnabled() const
{
    return View::widgetUserInteractionEnabled(this);
}

void TextField::setTag(int tag)
{
    View::setWidgetTag(this, tag);
}

int TextField::tag() const
{
    return View::widgetTag(this);
}

bool TextField::becomeFirstResponder()
{
    if (!isUserInteractionEnabled())
        return false;
    setFocus(Qt::OtherFocusReason);
    return hasFocus() || m_editing;
}

bool TextField::resignFirstResponder()
{
    if (!m_editing && !hasFocus())
        return true;
    TextFieldDelegate *d = delegate();
    if (d && !d->textFieldShouldEndEditing(this))
        return false;
    if (hasFocus()) {
        clearFocus();
        // clearFocus sends the focus-out synchronously; make sure editing
        // ends even where the window was not active.
    }
    if (m_editing) {
        m_editing = false;
        qApp->removeEventFilter(this);
        updateClearButton();
        if (TextFieldDelegate *again = delegate())
            again->textFieldDidEndEditing(this);
        Q_EMIT didEndEditing();
    }
    return true;
}

void TextField::focusInEvent(QFocusEvent *event)
{
    if (!m_editing) {
        TextFieldDelegate *d = delegate();
        if (!isUserInteractionEnabled() || (d && !d->textFieldShouldBeginEditing(this))) {
            // Refused: give the focus back without starting to edit.
            QMetaObject::invokeMethod(this, [this] { clearFocus(); }, Qt::QueuedConnection);
            return;
        }
        m_editing = true;
        qApp->installEventFilter(this);
        updateClearButton();
        QLineEdit::focusInEvent(event);
        if (TextFieldDelegate *again = delegate())
            again->textFieldDidBeginEditing(this);
        Q_EMIT didBeginEditing();
        return;
    }
    QLineEdit::focusInEvent(event);
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the window (another window active) keeps editing, like a
    // phone whose keyboard stays up behind a system sheet.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (m_editing) {
        m_editing = false;
        qApp->removeEventFilter(this);
        updateClearButton();
        if (TextFieldDelegate *d = delegate())
            d->textFieldDidEndEditing(this);
        Q_EMIT didEndEditing();
    }
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const auto [start, length] = replacedRange();
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        if (takesDigitsOnly()) {
            pasteDigits(QClipboard::Clipboard);
            return;
        }
        const QString pasted = QGuiApplication::clipboard()->text();
        if (!allowChange(start, length, pasted))
            return;
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        if (length == 0 && start == 0)
            return QLineEdit::keyPressEvent(event);
        if (!allowChange(length ? start : start - 1, length ? length : 1, QString())) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (length == 0 && start >= text().size())
            return QLineEdit::keyPressEvent(event);
        if (!allowChange(start, length ? length : 1, QString())) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable) {
        if (!allowChange(start, length, typed)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Other editing commands (cut, delete word, undo).
    editChecked([&] { QLineEdit::keyPressEvent(event); });
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste, cut, delete and undo edit the text directly, when
    // an item is chosen, long after this returns (the menu pops up without
    // waiting). Each item is replaced by a stand-in that runs the original
    // item's edit checked.
    const QList<QAction *> items = menu->actions();
    for (QAction *original : items) {
        if (original->isSeparator() || original->menu())
            continue;
        auto *standIn = new QAction(original->icon(), original->text(), menu);
        standIn->setEnabled(original->isEnabled());
        // The paste item: QLineEdit's text for it (translated as the menu
        // is), before the tab and the shortcut.
        const bool paste = original->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
        connect(standIn, &QAction::triggered, this, [this, original, paste] {
            if (paste && takesDigitsOnly())
                pasteDigits(QClipboard::Clipboard);
            else
                editChecked([original] { original->trigger(); });
        });
        menu->insertAction(original, standIn);
        menu->removeAction(original);
    }
    menu->popup(event->globalPos());
}

void TextField::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection (X11).
    if (event->button() == Qt::MiddleButton && takesDigitsOnly()
        && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        // As QLineEdit pastes the selection: at the cursor the press put
        // where the button went down.
        deselect();
        pasteDigits(QClipboard::Selection);
        event->accept();
    } else if (event->button() == Qt::MiddleButton) {
        editChecked([&] { QLineEdit::mouseReleaseEvent(event); });
    } else {
        QLineEdit::mouseReleaseEvent(event);
    }
}

void TextField::editChecked(const std::function<void()> &edit)
{
    // The outcome is checked as a whole and put back when the keyboard
    // kind or the delegate refuses it. (The edit's own signals are not held
    // back: Return runs through here.)
    const QString before = text();
    const int cursor = cursorPosition();
    edit();
    if (text() == before)
        return;
    const QString after = text();
    const bool blocked = signalsBlocked();
    blockSignals(true);
    setText(before);
    blockSignals(blocked);
    if (allowChangeTo(after))
        setText(after);
    else
        setCursorPosition(cursor);
}

void TextField::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() && !isReadOnly()) {
        auto [start, length] = replacedRange();
        if (event->replacementLength() != 0) {
            start += event->replacementStart();
            length = event->replacementLength();
        }
        if (!allowChange(start, length, event->commitString())) {
            QInputMethodEvent dropped(QString(), {});
            QLineEdit::inputMethodEvent(&dropped);
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

void TextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fitFont();
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    // A press anywhere else in the window ends editing, as a tap outside
    // the field does on the phone.
    if (m_editing && event->type() == QEvent::MouseButtonPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindowType() == false && widget->window() == window() && widget != this
            && !isAncestorOf(widget)) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint local = mapFromGlobal(mouse->globalPosition().toPoint());
            if (!rect().contains(local) && !qobject_cast<TextField *>(widget))
                resignFirstResponder();
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void TextField::updateStyle()
{
    // Colours go through the palette and the border is painted
    // (drawBackgroundAndBorder); no style sheet: a sheet is parsed and
    // matched for every field made and each change of colour, which made
    // the screens with many fields slow to open and to close.
    QPalette pal = palette();
    // Drawn by drawPlaceholderInRect instead.
    pal.setColor(QPalette::PlaceholderText, Qt::transparent);
    pal.setColor(QPalette::Text, m_textColor);
    // The background is painted under the line edit, which fills nothing.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Highlight, QColor(0xb4, 0xd5, 0xfe));
    setPalette(pal);
    // The text keeps clear of the border and its padding.
    switch (m_borderStyle) {
    case BorderStyle::None:
        setTextMargins(0, 0, 0, 0);
        break;
    case BorderStyle::Line:
    case BorderStyle::Bezel:
        setTextMargins(3, 1, 3, 1);
        break;
    case BorderStyle::RoundedRect:
        setTextMargins(7, 1, 7, 1);
        break;
    }
    update();
}

void TextField::drawBackgroundAndBorder()
{
    QColor background = m_backgroundColor;
    if (m_borderStyle == BorderStyle::RoundedRect && background.alpha() == 0)
        background = Qt::white;
    if (m_borderStyle == BorderStyle::None && background.alpha() == 0)
        return;
    QPainter painter(this);
    const QRect r = rect();
    if (m_borderStyle == BorderStyle::RoundedRect) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), 1));
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
        return;
    }
    painter.fillRect(r, background);
    if (m_borderStyle == BorderStyle::None)
        return;
    const QColor border = m_borderStyle == BorderStyle::Line ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), border);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), border);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), border);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), border);
}

void TextField::fitFont()
{
    if (!m_adjustsFontSize) {
        if (font() != m_baseFont)
            QLineEdit::setFont(m_baseFont);
        return;
    }
    const int base = m_baseFont.pixelSize() > 0 ? m_baseFont.pixelSize() : QFontInfo(m_baseFont).pixelSize();
    const int minimum = qMax(1, int(m_minimumFontSize > 0 ? m_minimumFontSize : base / 2));
    const bool placeholder = text().isEmpty();
    const QString shown = placeholder ? placeholderText() : displayText();
    const int available = width() - 4;
    if (placeholder && m_hasPlaceholderFont) {
        // The placeholder is drawn in its own font.
        if (font() != m_baseFont)
            QLineEdit::setFont(m_baseFont);
        return;
    }
    QFont f = m_baseFont;
    for (int size = base; size >= minimum; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(shown) <= available)
            break;
    }
    if (f != font())
        QLineEdit::setFont(f);
}

} // namespace platform
