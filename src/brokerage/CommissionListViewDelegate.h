#pragma once

// The commission screen, told by a list page that its commissions changed
// on the server (an apply on the waiting page, type 1; a confirm on the
// page in progress, type 2).
class CommissionListViewDelegate
{
public:
    virtual ~CommissionListViewDelegate() = default;
    virtual void commissionListViewReloadData(int viewType) = 0;
};
