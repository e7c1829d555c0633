#pragma once

class QWidget;

class UIHelper
{
public:
    // The bordered input style of the forms: border (232, 232, 232) of 1
    // point, corner radius 5, white background.
    static void setCustomerBoardTextFieldStyle(QWidget *view);
};
