/*
 * Declares the tile cell. Its four subviews are held in QPointers, so each accessor returns null
 * once its view has been destroyed.
 */
#pragma once

#include "platform/CollectionView.h"
#include "platform/CollectionViewCell.h"

#include <QPointer>

#include "platform/ImageView.h"
#include "platform/Label.h"

// A customer tile of the customer lists (150 × 140): the round picture,
// "name(project)", the phone and the count badge.
class ImportCustomerCollCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    explicit ImportCustomerCollCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~ImportCustomerCollCell() override;

    // The list's data source sets text, colours and images through these accessors on every
    // dequeue. Nothing in the cell keeps that content.
    platform::ImageView *imageHeader() const { return m_imageHeader; }
    platform::Label *lblName() const { return m_lblName; }
    platform::Label *lblPhoneNum() const { return m_lblPhoneNum; }
    platform::Label *lblBadgeNum() const { return m_lblBadgeNum; }

    void layoutSubviews() override;

private:
    QPointer<platform::ImageView> m_imageHeader;
    QPointer<platform::Label> m_lblName;
    QPointer<platform::Label> m_lblPhoneNum;
    QPointer<platform::Label> m_lblBadgeNum;
};
