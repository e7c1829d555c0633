#pragma once

#include "account/PersonalContactViewControllerDelegate.h"
#include "platform/DelegatePointer.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

// The address book as a list ("手机通讯录"): a row hands its "name" and
// "phone" to the delegate and the list dismisses itself. Present it
// modally; the bar's "取消" dismisses it.
class PersonalContactViewController : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit PersonalContactViewController(QObject *parent = nullptr);
    ~PersonalContactViewController() override;

    // Not owned; a delegate that is a destroyed QObject is not called.
    void setDelegate(PersonalContactViewControllerDelegate *delegate) { m_delegate = delegate; }
    QList<QVariantMap> aryDatas() const { return m_aryDatas; }

    void backPress();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::TableView> m_tbView;
    QList<QVariantMap> m_aryDatas;
    platform::DelegatePointer<PersonalContactViewControllerDelegate> m_delegate;
};
