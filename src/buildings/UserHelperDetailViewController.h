#pragma once

#include "buildings/UserHelperDetailViewControllerDelegate.h"
#include "platform/DelegatePointer.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>
#include <QString>

class MaxServerDataRequest;

namespace platform {
class ScrollView;
class TextView;
}

// Which text the notice and rule page shows.
enum MaxUserHelperDetailViewType : int {
    MaxUserHelperDetailViewTypeNotice = 0,         // one notice of the help list (noticeID)
    MaxUserHelperDetailViewTypeCommissionRule = 1, // the commission rule
    MaxUserHelperDetailViewTypeTerms = 2,          // the broker authentication terms
    MaxUserHelperDetailViewTypePointsRule = 3,     // the points rule
};

// Rule types of the rule request.
namespace MaxRuleType {
inline const QString Agreement = QStringLiteral("1");
inline const QString Terms = QStringLiteral("2");
inline const QString Commission = QStringLiteral("3");
inline const QString BrokerCommission = QStringLiteral("4");
inline const QString Points = QStringLiteral("6");
} // namespace MaxRuleType

// The page that shows one text fetched from the server under its title: a
// notice (request 56) or a rule (request 57), chosen by `viewType` before
// the page is pushed. The opener pushes it on its own navigation stack;
// back tells the delegate, then pops the page.
class UserHelperDetailViewController : public platform::ViewController,
                                       public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    explicit UserHelperDetailViewController(QObject *parent = nullptr);
    ~UserHelperDetailViewController() override;

    int viewType() const { return m_viewType; }
    void setViewType(int viewType) { m_viewType = viewType; }
    QString noticeID() const { return m_noticeID; }
    void setNoticeID(const QString &noticeID) { m_noticeID = noticeID; }
    // Held weakly; a destroyed delegate is not called.
    void setDelegate(UserHelperDetailViewControllerDelegate *delegate) { m_delegate = delegate; }
    UserHelperDetailViewControllerDelegate *delegate() const { return m_delegate.get(); }

    void completeRequest(const platform::HttpResponse &response, int type) override;
    // Draws the title, a line and the body.
    void addControlsWithTitle(const QString &title, const QString &content);
    void backClicked();

protected:
    void viewDidLoad() override;

private:
    void sendRequest(const QString &accountCode);

    int m_viewType = MaxUserHelperDetailViewTypeNotice;
    QString m_noticeID;
    platform::DelegatePointer<UserHelperDetailViewControllerDelegate> m_delegate;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<platform::TextView> m_myTextView;
};
