#pragma once

// The screen holding a DetailHomeView: its two buttons hand the project to
// the recommend tab.
class DetailHomeViewDelegate
{
public:
    virtual ~DetailHomeViewDelegate() = default;
    virtual void recommendNowPress() = 0;
    virtual void orderNowPress() = 0;
};
