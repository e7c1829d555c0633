#pragma once

#include <QTextBrowser>

namespace platform {

// A multi-line text view (editable or not) on a QTextBrowser; frameless,
// scrolls with kinetic flicks.
class TextView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit TextView(QWidget *parent = nullptr);
    TextView(const QRect &frame, QWidget *parent);
    ~TextView() override;

    void setText(const QString &text) { setPlainText(text); }
    QString text() const { return toPlainText(); }
    void setEditable(bool editable);
    bool isEditable() const { return !isReadOnly(); }
    void setTextColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    void setTextAlignment(Qt::Alignment alignment);
    void setScrollEnabled(bool enabled);

private:
    void updateStyle();

    QColor m_textColor = Qt::black;
    QColor m_backgroundColor = Qt::white;
};

} // namespace platform
