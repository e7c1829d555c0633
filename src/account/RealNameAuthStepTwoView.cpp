/*
 * Builds the second form page: an ID-card number field and a submit button, stacked 10 points
 * apart and inset 10 points from each side of the given frame.
 */
#include "account/RealNameAuthStepTwoView.h"

#include "account/AccountForm.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "shell/UIHelper.h"

RealNameAuthStepTwoView::RealNameAuthStepTwoView(const QRect &frame, QWidget *parent)
    : platform::View(parent)
{
    // The frame must be set first because both rows take their width from width(); a 320-wide
    // frame gives 300-wide rows.
    setGeometry(frame);
    setBackgroundColor(AccountForm::formBackground());
    m_txtIdCardNum = new platform::TextField(this);
    m_txtIdCardNum->setObjectName(QStringLiteral("txtIdCardNum"));
    m_txtIdCardNum->setGeometry(10, 10, width() - 20, 40);
    m_txtIdCardNum->setPlaceholder(QStringLiteral("请输入身份证号码"));
    m_txtIdCardNum->setKeyboardType(platform::TextField::KeyboardType::NumbersAndPunctuation);
    UIHelper::setCustomerBoardTextFieldStyle(m_txtIdCardNum);
    m_btnSubmit = AccountForm::addActionButton(this, QRect(10, 60, width() - 20, 40), QStringLiteral("提交"));
    m_btnSubmit->setObjectName(QStringLiteral("btnSubmit"));
}

RealNameAuthStepTwoView::~RealNameAuthStepTwoView() = default;
