#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class View;
}

// A store's sold units (or a commission) row, 75 points high: round icon,
// name and amount on a rounded white card. The sold units and the
// organisation commission pages fill it.
class OrganizationSoldUnitsCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit OrganizationSoldUnitsCell(const QString &reuseIdentifier = QStringLiteral("myCell"));
    ~OrganizationSoldUnitsCell() override;

    static constexpr int kRowHeight = 75;

    // The plain grey list of these rows ("myCell") both pages show under
    // their total: no separators, no scroll indicator, rows not selectable,
    // growing with its parent.
    static platform::TableView *addTable(const QRect &frame, QWidget *parent, platform::TableViewDataSource *dataSource,
                                         platform::TableViewDelegate *delegate);

    platform::View *cellContentView() const { return m_cellContentView; }
    platform::ImageView *imageIcon() const { return m_imageIcon; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *amountLabel() const { return m_amountLabel; }

private:
    platform::View *m_cellContentView;
    platform::ImageView *m_imageIcon;
    platform::Label *m_nameLabel;
    platform::Label *m_amountLabel;
};
