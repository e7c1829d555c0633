#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class MaxServerDataRequest;

// The help screen "使用帮助": the notices for the current account type in
// sections that fold open and shut (each header on its own; all start
// folded). A folded section shows no rows; its notices are kept aside and
// come back when it opens.
class UserHelperViewController : public platform::ViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 50;

    explicit UserHelperViewController(QObject *parent = nullptr);
    ~UserHelperViewController() override;

    platform::TableView *teamTableView() const { return m_teamTableView; }
    // Whether section `section` is open.
    bool isSectionOpen(int section) const;
    // The notice shown at a row: {"id", "noticeTitle"}; empty outside.
    QJsonObject noticeAt(const platform::IndexPath &indexPath) const;

    // Folds or unfolds section `section` (a tap on its header).
    void headerButtonPressed(int section);
    void backClicked();

    void completeRequest(const platform::HttpResponse &response, int type) override;

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    // Opens the notice of the row.
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QJsonArray itemsOf(int section) const;

    platform::TableView *m_teamTableView = nullptr;
    // The sections as shown ("isShow" "1" open, "0" folded without
    // "itemValue") and full copies of them.
    QList<QJsonObject> m_dataArray;
    QList<QJsonObject> m_wholeDataArray;
    QList<platform::IndexPath> m_aryEditCellIndexPath;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
};
