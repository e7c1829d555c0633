#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
}

// A ranked organisation or store row, 100 points high: logo, name, member
// (or store) count, sold units and commission total on a white card over a
// strip of tiles. The stores tab and the organisation ranking fill it.
class OrganizationRetailStoreCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit OrganizationRetailStoreCell(const QString &reuseIdentifier = QStringLiteral("myCell"));
    ~OrganizationRetailStoreCell() override;

    static constexpr int kRowHeight = 100;

    platform::View *cellContentView() const { return m_cellContentView; }
    platform::ImageView *headImageView() const { return m_headImageView; }
    platform::Label *retailStoreNameLabel() const { return m_retailStoreNameLabel; }
    platform::Label *retailStorePersonNumLabel() const { return m_retailStorePersonNumLabel; }
    platform::Label *totalCommissionNumLabel() const { return m_totalCommissionNumLabel; }
    platform::Label *totalTransactionNumLabel() const { return m_totalTransactionNumLabel; }
    platform::Label *totalCommissionTitleLabel() const { return m_totalCommissionTitleLabel; }
    platform::Label *totalTransactionTitleLabel() const { return m_totalTransactionTitleLabel; }

    // Where the layout puts each element (rows shift them from here).
    static QRect layoutFrame(const QWidget *element);
    // Moves the name's frame for a row of another arrangement: the count
    // then follows the name from there.
    void setNameFrame(const QRect &frame);

    // The count label right after the name (see
    // OrganizationRowDecor::placeCountAfterName), ending before the medal
    // column: a long name gives way with "…".
    void placeCountAfterName();

private:
    platform::View *m_cellContentView;
    platform::ImageView *m_headImageView;
    platform::Label *m_retailStoreNameLabel;
    platform::Label *m_retailStorePersonNumLabel;
    platform::Label *m_totalCommissionNumLabel;
    platform::Label *m_totalTransactionNumLabel;
    platform::Label *m_totalCommissionTitleLabel;
    platform::Label *m_totalTransactionTitleLabel;
};
