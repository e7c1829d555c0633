/*
 * Builds a grid item on ReusableCell, keeping selected and highlighted flags, and reaches its grid
 * by casting the cell's list, giving nullptr otherwise.
 */
#include "platform/CollectionViewCell.h"

#include "platform/CollectionView.h"

namespace platform {

CollectionViewCell::CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : ReusableCell(reuseIdentifier, parent)
{
}

CollectionViewCell::~CollectionViewCell() = default;

CollectionView *CollectionViewCell::collectionView() const
{
    return qobject_cast<CollectionView *>(list());
}

} // namespace platform
