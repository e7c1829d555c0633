#pragma once

#include "platform/ViewController.h"

#include <QJsonObject>

// "详情": one personal message with its title, date and content. Presented
// modally in its own navigation controller; its back button dismisses it.
class MyMessageDetailViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit MyMessageDetailViewController(QObject *parent = nullptr);
    ~MyMessageDetailViewController() override;

    void setDataDic(const QJsonObject &dataDic) { m_dataDic = dataDic; }
    const QJsonObject &dataDic() const { return m_dataDic; }

    void backClicked();

protected:
    void viewDidLoad() override;

private:
    QJsonObject m_dataDic;
};
