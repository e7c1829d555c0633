#pragma once

#include "platform/TableView.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class MaxPullDownMenu;
class MaxPullDownMenuDelegate;
class MaxServerDataRequest;
class OrganizationListFeed;
class SubOrgCustomerSelectorView;
class SubOrgCustomerSelectorViewDelegate;
class SubOrgMyCustomerCell;

// What the store customer lists and a member's record pages share: the
// filter with its field list, the customer rows (ten a page) and the
// filter texts sent with every page. The owner sends the request (through
// the feed's client, with filter()), answers the filter's search with
// search() and the field list with chooseField().
//
//   m_list = new SubOrgCustomerList(view(), 44, fields, this, this);
//   m_list->feed()->setSend([this](MaxServerDataRequest *client, const QString &pageNo) { ... });
class SubOrgCustomerList : public QObject,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    // The texts sent with each page; all empty (never absent) at first.
    struct Filter
    {
        QString timeBegin = QStringLiteral("");
        QString timeEnd = QStringLiteral("");
        // The field's position as a decimal text, empty for "全部".
        QString type = QStringLiteral("");
        QString searchStr = QStringLiteral("");
    };

    // `text`, with an absent text as the empty one: the server gets an
    // empty value, not a missing one.
    static QString sent(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

    // Builds the filter at `filterTop` in `host`, the list below it down to
    // the host's bottom and the field list over them.
    SubOrgCustomerList(QWidget *host, int filterTop, const QStringList &fieldTitles,
                       SubOrgCustomerSelectorViewDelegate *filterDelegate, MaxPullDownMenuDelegate *menuDelegate);
    ~SubOrgCustomerList() override;

    // A tap on the filter's background also closes the field list.
    void setBackgroundTapClosesMenu(bool closes) { m_backgroundTapClosesMenu = closes; }
    // Runs after the common lines of each row are filled.
    void setRowFill(std::function<void(SubOrgMyCustomerCell *, const QJsonObject &)> fill) { m_rowFill = std::move(fill); }

    SubOrgCustomerSelectorView *selectorView() const { return m_selectorView; }
    platform::TableView *teamTableView() const { return m_teamTableView; }
    MaxPullDownMenu *pullDownMenu() const { return m_pullDownMenu; }
    OrganizationListFeed *feed() const { return m_feed; }
    const Filter &filter() const { return m_filter; }
    QStringList fieldTitles() const { return m_fieldTitles; }

    // Takes the searched texts and asks page 1.
    void search(const QString &timeBegin, const QString &timeEnd, const QString &type, const QString &searchStr);
    // Shows the chosen field's title; nothing is sent.
    void chooseField(int index);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;

private:
    void showFieldList();

    QStringList m_fieldTitles;
    Filter m_filter;
    bool m_backgroundTapClosesMenu = false;
    std::function<void(SubOrgMyCustomerCell *, const QJsonObject &)> m_rowFill;
    QPointer<SubOrgCustomerSelectorView> m_selectorView;
    QPointer<platform::TableView> m_teamTableView;
    QPointer<MaxPullDownMenu> m_pullDownMenu;
    OrganizationListFeed *m_feed = nullptr;
};
