#pragma once

#include "platform/TableView.h"
#include "platform/Label.h"
#include "shell/MaxServerDataRequest.h"
#include "widgets/MaxSearchNopicView.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "shell/PagedList.h"

#include <QPointer>

class MaxSearchNopicView;
class MaxServerDataRequest;

namespace platform {
class Label;
}

// Searches the projects of all cities by name and lists the hits page by
// page; slid in anew by each tap on the home tab's search field. A row
// opens the project's detail.
class BuildSearchViewController : public platform::ViewController,
                                  public platform::TextFieldDelegate,
                                  public MaxServerDataRequestDelegate,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit BuildSearchViewController(QObject *parent = nullptr);
    ~BuildSearchViewController() override;

    // Starts a search for `name` from its first page.
    void queryBuildingWithName(const QString &name);
    void cancelPress();
    void recommendNowBack() { cancelPress(); }
    void orderNowBack() { cancelPress(); }

    const PagedList &buildingList() const { return m_list; }
    platform::TextField *searchField() const { return m_txtSearch; }
    platform::Label *resultCountLabel() const { return m_lblResultCount; }
    MaxSearchNopicView *noResultView() const { return m_searchNopicView; }
    platform::TableView *tableView() const { return m_tbView_searchResult; }

    bool textFieldShouldReturn(platform::TextField *textField) override;
    void completeRequest(const platform::HttpResponse &response, int type) override;

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;

protected:
    void viewDidLoad() override;

private:
    void request(const PagedList::Ticket &ticket);

    PagedList m_list{PagedList::Style::PathPage};
    // The name of the search under way: further pages ask for it, whatever
    // the field holds by then.
    QString m_submittedName;
    // The page the server says it sent ("curPageNo").
    int m_answeredPage = 0;
    PagedList::Ticket m_pending;
    QPointer<MaxServerDataRequest> m_serverDataRequest;
    QPointer<platform::TextField> m_txtSearch;
    QPointer<platform::Label> m_lblResultCount;
    QPointer<MaxSearchNopicView> m_searchNopicView;
    QPointer<platform::TableView> m_tbView_searchResult;
};
