#pragma once

#include "platform/IndexPath.h"
#include "platform/View.h"

namespace platform {

class CollectionView;

// One item of a CollectionView; subclasses put their widgets into
// contentView().
class CollectionViewCell : public View
{
    Q_OBJECT
public:
    explicit CollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~CollectionViewCell() override;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    View *contentView() const { return m_contentView; }
    void setBackgroundView(QWidget *view);
    QWidget *backgroundView() const { return m_backgroundView; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isHighlighted() const { return m_highlighted; }
    IndexPath indexPath() const { return m_indexPath; }

    virtual void prepareForReuse() {}
    virtual void layoutSubviews() {}

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class CollectionView;
    QString m_reuseIdentifier;
    View *m_contentView = nullptr;
    QWidget *m_backgroundView = nullptr;
    CollectionView *m_collection = nullptr;
    IndexPath m_indexPath {-1, -1};
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace platform
