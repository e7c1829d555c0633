#pragma once

#include "platform/SystemColors.h"
#include "platform/View.h"

#include <QStringList>

namespace platform {

// A row of segments of which one is selected; painted in the flat style
// (tint-coloured border, the selected segment filled with the tint).
class SegmentedControl : public View
{
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList &items = {}, QWidget *parent = nullptr);
    ~SegmentedControl() override;

    void setItems(const QStringList &items);
    QStringList items() const { return m_items; }
    int numberOfSegments() const { return int(m_items.size()); }
    void setTitle(const QString &title, int segment);
    QString titleForSegment(int segment) const;
    // -1: nothing selected.
    void setSelectedSegmentIndex(int index);
    int selectedSegmentIndex() const { return m_selected; }
    void setTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }
    void setFont(const QFont &font);
    // Title colours of the selected and the other segments (the platform's
    // title text attributes); by default white on the tint and the tint.
    void setTitleColor(const QColor &color, bool selected);
    // Momentary: the segment does not stay selected after the tap.
    void setMomentary(bool momentary) { m_momentary = momentary; }

Q_SIGNALS:
    // A tap changed the selection (not emitted for setSelectedSegmentIndex).
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int segmentAt(const QPoint &pos) const;

    QStringList m_items;
    int m_selected = -1;
    int m_pressed = -1;
    QColor m_tint = SystemColors::blue();
    QColor m_selectedTitleColor;
    QColor m_normalTitleColor;
    QFont m_font;
    bool m_momentary = false;
};

} // namespace platform
