#pragma once

// Told by the real-name authentication screen when it closes.
class RealNameAuthViewControllerDelegate
{
public:
    virtual ~RealNameAuthViewControllerDelegate() = default;
    virtual void willDismissRealNameAuthViewController() = 0;
};
