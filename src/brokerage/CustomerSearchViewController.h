/*
 * Declares the customer search page. The one object acts as table data source and delegate, text
 * field delegate and server request delegate, so the search box, the request reply and the table
 * all feed into the same m_aryData. The accessors expose the search field and the current results.
 */
#pragma once

#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QJsonArray>
#include <QPointer>

#include "platform/Label.h"
#include "shell/MaxServerDataRequest.h"
#include "widgets/MaxSearchNopicView.h"

// Searching the broker's customers by name: a search box and a cancel
// button in the navigation bar, the result count and one row per customer
// of the first result page. A row opens the customer's detail.
class CustomerSearchViewController : public platform::ViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public platform::TextFieldDelegate,
                                     public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    explicit CustomerSearchViewController(QObject *parent = nullptr);
    ~CustomerSearchViewController() override;

    // Returns the field created in viewDidLoad, so it is null before the view loads.
    platform::TextField *txtSearch() const { return m_txtSearch; }
    const QJsonArray &aryData() const { return m_aryData; }

    bool textFieldShouldReturn(platform::TextField *textField) override;
    void completeRequest(const platform::HttpResponse &response, int type) override;

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void cancelPressed();

    QPointer<platform::TextField> m_txtSearch;
    // Holds the rows of the last accepted search reply. Each entry is read as a JSON object, and
    // the table's row count is its size.
    QJsonArray m_aryData;
    QPointer<platform::Label> m_lblTotalResult;
    QPointer<MaxSearchNopicView> m_searchNopicView;
    QPointer<platform::TableView> m_tbViewResult;
    QPointer<MaxServerDataRequest> m_serverDataRequest;
};
