#pragma once

#include "platform/Label.h"

#include <QPointer>

// A red count badge pinned to a corner of another view; it hides itself for
// a count of 0 or less (a text whose leading integer is not positive, such
// as "", "0" or "abc"), from the moment it is made.
class MaxBadgeLabel : public platform::Label
{
    Q_OBJECT
public:
    // Frame (0, 0, 0, 15), the badge look, no corner radius yet.
    explicit MaxBadgeLabel(QWidget *parent = nullptr);
    // The platform label only.
    MaxBadgeLabel(const QRect &frame, QWidget *parent);
    // Placed at `point`, as wide as the count needs, 15 high.
    MaxBadgeLabel(const QPoint &point, const QString &num, QWidget *parent = nullptr);
    // Added to `view`: with tag 99 inside its top-right corner, otherwise
    // straddling that corner. The tag only chooses the placement.
    MaxBadgeLabel(QWidget *view, const QString &num, int tag);
    ~MaxBadgeLabel() override;

    // Re-sizes and re-places the badge against its current superview (inside
    // the top-right corner when `isInSuperView`, straddling it otherwise),
    // shows the count and hides the badge for a count of 0 or less.
    void setTextForNum(const QString &num, bool isInSuperView);

    // The count text measured in system font 13, 15 high, character-wrapped.
    static qreal measureWidth(const QString &num);
    // The leading integer of a text (0 when there is none), as the phone's
    // text-to-int conversion reads it.
    static int intValue(const QString &text);

    static constexpr int kHeight = 15;
    static constexpr int kInsideTag = 99;

    // The copy of the badge drawn in the superview's parent while the badge
    // reaches beyond its superview (nullptr otherwise); see syncOverhang().
    QWidget *overhangView() const { return m_overhang; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLook();
    static int initialWidth(const QString &num);
    // A widget is clipped to its parent, a phone view is not: a badge that
    // straddles its superview's corner would lose the part outside. While it
    // does, an exact copy of the badge is drawn over it in the superview's
    // parent, following the badge's place, size, visibility and text.
    void syncOverhang();
    void watchSuperview();

    QPointer<QWidget> m_overhang;
    QPointer<QWidget> m_watchedSuperview;
    QString m_overhangText;
};
