#pragma once

#include "platform/View.h"

#include <QFont>

namespace platform {

// How a label breaks or truncates text that does not fit.
enum class LineBreakMode {
    WordWrap,
    CharWrap,
    Clip,
    TruncateHead,
    TruncateTail,
    TruncateMiddle,
};

// A text label with the phone platform's behaviour: text vertically centred
// in the bounds, `numberOfLines` (0 = as many as needed), shrink-to-fit,
// line break and truncation modes, shadow. Like the platform's label it does
// not take touches unless user interaction is turned on.
class Label : public View
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    // Longest text a label keeps; longer texts end in an ellipsis. Texts
    // come from the server, and no screen shows more than this.
    static constexpr int kMaxTextLength = 4000;

    explicit Label(QWidget *parent = nullptr);
    Label(const QRect &frame, QWidget *parent);
    ~Label() override;

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setFont(const QFont &font);
    QFont font() const { return m_font; }
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    // Horizontal alignment (Qt::AlignLeft, AlignHCenter, AlignRight).
    void setTextAlignment(Qt::Alignment alignment);
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setNumberOfLines(int lines);
    int numberOfLines() const { return m_numberOfLines; }
    void setLineBreakMode(LineBreakMode mode);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    // Single-line text shrinks down to minimumScaleFactor of the font size.
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setMinimumScaleFactor(qreal factor);
    void setMinimumFontSize(qreal pixelSize);
    void setShadowColor(const QColor &color);
    void setShadowOffset(const QPointF &offset);
    void setHighlighted(bool highlighted);
    void setHighlightedTextColor(const QColor &color);

    // The size the text needs within the current width limits (or unbounded
    // for one line), like the platform's sizeThatFits.
    QSize sizeThatFits(const QSize &size) const;
    // Resizes the label to its text, keeping its origin.
    void sizeToFit();
    // The font actually used for drawing after shrink-to-fit.
    QFont effectiveFont() const;
    // How wide the text is drawn at the label's current size: its widest
    // line as painted (after truncation and shrink-to-fit); 0 without text.
    int drawnTextWidth() const;

    // The size `text` needs in `font` within `bounds` (a dimension of 0 or
    // less means unbounded); like the platform's text measurement.
    static QSizeF textSize(const QString &text, const QFont &font, const QSizeF &bounds,
                           LineBreakMode mode = LineBreakMode::WordWrap);
    // `text` cut to at most `maxLength` characters, the last one an ellipsis
    // when cut (never splitting a surrogate pair).
    static QString boundedText(const QString &text, int maxLength);
    // An N-point system font is a font of N pixels.
    static QFont systemFont(qreal pixelSize);
    static QFont boldSystemFont(qreal pixelSize);
    static QFont fontWithName(const QString &family, qreal pixelSize);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString displayText(const QFont &font, int width) const;
    // Drops the lines laid out for painting; the next paint lays out again.
    void invalidateLayout();

    // The lines of the last paint and what they were laid out for: a
    // repaint at the same size draws them without laying out again.
    struct PaintedLines
    {
        bool valid = false;
        QSize size;
        QFont font;
        QStringList lines;
        // Each line's ink width (inkWidth), for its alignment.
        QList<qreal> widths;
    };
    mutable PaintedLines m_painted;
    // The lines as painted at the current size, laid out again only when
    // the size, the text or the font changed.
    const PaintedLines &paintedLines() const;

    QString m_text;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QColor m_highlightedTextColor;
    QColor m_shadowColor;
    QPointF m_shadowOffset {0, -1};
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncateTail;
    bool m_adjustsFontSize = false;
    bool m_highlighted = false;
    qreal m_minimumScaleFactor = 0;
};

} // namespace platform
