#pragma once

#include "platform/DelegatePointer.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "widgets/DatePickerViewController.h"

#include <QPointer>
#include <QVariantList>

// The project picker (a view): laid over the whole key window, a dimmed
// layer with the list of project names in the lower half and a blank last
// row. The project named `selectedBuildName` is green and ticked. A tap on
// a project stores its record as MobileData::selectedBuilding, tells the
// opener (refreshBuildingName) and fades the picker out; a touch on the
// dimmed area only fades it out. Once faded out it leaves the window and is
// deleted. It shows the copy of the list it was handed, nothing else.
class RecommendBuildingListViewController : public platform::View,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 46;

    explicit RecommendBuildingListViewController(const QRect &frame, QWidget *parent = nullptr);
    ~RecommendBuildingListViewController() override;

    // The one process-wide slot for the project picker opened last, shared
    // by every form that picks a project: opening a picker puts it here,
    // taking the pick empties it. The slot does not own the picker.
    static RecommendBuildingListViewController *activeBuildingPicker();
    static void setActiveBuildingPicker(RecommendBuildingListViewController *picker);

    void setSelectedBuildName(const QString &name) { m_selectedBuildName = name; }
    QString selectedBuildName() const { return m_selectedBuildName; }
    // Held weakly.
    void setRecommendNameDelegate(recommendRefreshlDelegate *delegate) { m_recommendNameDelegate = delegate; }
    recommendRefreshlDelegate *recommendNameDelegate() const { return m_recommendNameDelegate.get(); }

    QVariantList buildingListArray() const { return m_buildingListArray; }
    platform::TableView *buildingListtableView() const { return m_buildingListtableView; }

    // Joins the key window and fades in; the rows come when the fade ends.
    void showWithData(const QVariantList &list);
    // Fades out, then leaves the window and is deleted.
    void dismiss();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QVariantList m_buildingListArray;
    QString m_selectedBuildName;
    platform::DelegatePointer<recommendRefreshlDelegate> m_recommendNameDelegate;
    QPointer<platform::TableView> m_buildingListtableView;
    bool m_dismissing = false;
};
