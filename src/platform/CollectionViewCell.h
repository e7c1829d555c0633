#pragma once

#include "platform/IndexPath.h"
#include "platform/ReusableCell.h"

namespace platform {

class CollectionView;

// One item of a CollectionView; subclasses put their widgets into
// contentView() and place them in layoutSubviews().
class CollectionViewCell : public ReusableCell
{
    Q_OBJECT
public:
    explicit CollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~CollectionViewCell() override;

    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isHighlighted() const { return m_highlighted; }
    // The grid showing the cell, or nullptr.
    CollectionView *collectionView() const;

private:
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace platform
