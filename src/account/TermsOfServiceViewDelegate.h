#pragma once

// The answers of the rule-agreement dialog.
class TermsOfServiceViewDelegate
{
public:
    virtual ~TermsOfServiceViewDelegate() = default;
    virtual void termsOfServiceViewCancelPress() = 0;
    virtual void termsOfServiceViewAgreePress() = 0;
};
