#pragma once

// Told by the notice and rule page when its back button is pressed, before
// the page pops itself.
class UserHelperDetailViewControllerDelegate
{
public:
    virtual ~UserHelperDetailViewControllerDelegate() = default;
    virtual void userHelperDetailViewControllerBackButtonWillPress() = 0;
};
