#pragma once

#include "platform/IndexPath.h"
#include "platform/View.h"

#include <QPointer>

namespace platform {

class CellScrollView;

// What table rows and grid items share: a reuse identifier, a content view
// for the cell's own widgets, an optional background view, the index path
// it shows while on screen, and tap tracking (a press and release within a
// few points, not while the list scrolls, selects the cell).
class ReusableCell : public View
{
    Q_OBJECT
public:
    ~ReusableCell() override;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    View *contentView() const { return m_contentView; }
    // Drawn behind the content (owned; replaces the previous one).
    void setBackgroundView(QWidget *view);
    QWidget *backgroundView() const { return m_backgroundView; }
    // The row or item shown; invalid while the cell waits in the pool.
    IndexPath indexPath() const { return m_indexPath; }

    // Resets transient state before the cell is handed out again.
    virtual void prepareForReuse() {}
    // Lays out the subviews; the default fits content and background to
    // the cell. Custom cells override it to place their widgets.
    virtual void layoutSubviews();

protected:
    ReusableCell(const QString &reuseIdentifier, QWidget *parent);

    // The list showing the cell, or nullptr.
    CellScrollView *list() const { return m_list.data(); }
    // Replaces an owned child view kept in `slot`; the new one becomes a
    // child of the cell with its geometry set to the cell's bounds.
    void replaceOwnedView(QWidget *&slot, QWidget *view);

    // Touch feedback hooks: pressed down, and a press that ended without a
    // tap (moved away, released outside, or the list scrolled).
    virtual void touchBegan() {}
    virtual void touchCancelled(bool movedAway) {}
    // Called just before the list is told about the tap.
    virtual void touchTapped() {}
    // The cell went back into the pool (hidden, no index path).
    virtual void wasEnqueued() {}

    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class CellScrollView;

    QString m_reuseIdentifier;
    View *m_contentView = nullptr;
    QWidget *m_backgroundView = nullptr;
    QPointer<CellScrollView> m_list;
    IndexPath m_indexPath {-1, -1};
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace platform
