#pragma once

#include "platform/View.h"

#include <QDate>

// A date wheel in date-only mode: three spinning columns for year ("2014年"),
// month ("5月") and day ("6日") with the chosen row in the middle band.
// Dragging a column spins it row by row, the mouse wheel steps it, a click
// on a row above or below the band turns that row to the middle. Months
// and days wrap around like the phone's wheel; the day follows the month's
// length. Dates are in the Gregorian calendar. It opens on the current day
// and sets no earliest or latest date.
class DateWheelPicker : public platform::View
{
    Q_OBJECT
public:
    enum Column { YearColumn, MonthColumn, DayColumn };

    explicit DateWheelPicker(QWidget *parent = nullptr);
    DateWheelPicker(const QRect &frame, QWidget *parent);
    ~DateWheelPicker() override;

    QDate date() const { return m_date; }
    // An invalid date is ignored.
    void setDate(const QDate &date);

    // Turns one column by `rows` rows (negative: towards earlier values).
    void spin(Column column, int rows);
    // The column under an x position (widget coordinates).
    Column columnAt(int x) const;
    // The horizontal span of a column (widget coordinates).
    QRect columnRect(Column column) const;
    static constexpr int kRowHeight = 34;

Q_SIGNALS:
    void dateChanged(const QDate &date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QString textFor(Column column, int offset) const;
    int valueFor(Column column, int offset) const;

    QDate m_date;
    int m_dragColumn = -1;
    qreal m_pressY = 0;
    qreal m_lastY = 0;
    qreal m_dragOffset = 0;
    bool m_dragged = false;
    int m_wheelRemainder = 0;
};
