#pragma once

#include <QString>

class CommissionCell;

// The list page that owns commission rows: told when a row's confirm
// button is pressed, with the row's commission identifier.
class CommissionCellDelegate
{
public:
    virtual ~CommissionCellDelegate() = default;
    virtual void commissionCellConfirmPress(const QString &strID, CommissionCell *cell) = 0;
};
