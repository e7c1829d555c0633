#pragma once

// The list that opened a building detail screen: told just before the
// detail closes itself after handing the building to the recommend tab, so
// that the list closes too.
class BuildingDetailViewControllerDelegate
{
public:
    virtual ~BuildingDetailViewControllerDelegate() = default;
    virtual void recommendNowBack() = 0;
    virtual void orderNowBack() = 0;
};
