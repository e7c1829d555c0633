#pragma once

#include "platform/DelegatePointer.h"

#include "platform/TableView.h"
#include "platform/View.h"

#include <QPointer>
#include <QStringList>

// Hears the row tapped in a drop-down menu (index from 0).
class MaxPullDownMenuDelegate
{
public:
    virtual ~MaxPullDownMenuDelegate() = default;
    virtual void maxPullDownMenuClickWithIndex(int index) = 0;
};

// A drop-down list of texts over a dark overlay, laid over part of a screen.
// Created hidden (alpha 0, not touchable); the caller adds it to its view,
// sets the delegate and calls show(). Tapping a row reports its index and
// closes the menu; tapping the empty area below the rows only closes it.
// Closing keeps the menu in the view hierarchy, ready to be shown again.
// The list does not scroll: rows beyond the menu's height are out of reach.
// The delegate is held weakly.
class MaxPullDownMenu : public platform::View,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate
{
    Q_OBJECT
public:
    MaxPullDownMenu(const QRect &frame, const QStringList &array, QWidget *parent = nullptr);
    ~MaxPullDownMenu() override;

    platform::TableView *teamTableView() const { return m_teamTableView; }
    QStringList dataArray() const { return m_dataArray; }
    void setDelegate(MaxPullDownMenuDelegate *delegate) { m_delegate = delegate; }
    MaxPullDownMenuDelegate *delegate() const { return m_delegate.get(); }

    // Fades in / out in 0.3 s.
    void show();
    void dismiss();
    // Whether the menu is shown (or fading in).
    bool isShown() const { return m_shown; }

    // The tap on the empty area below the rows.
    void uesrSingleClicked();

    static constexpr int kRowHeight = 40;

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

private:
    QPointer<platform::TableView> m_teamTableView;
    QStringList m_dataArray;
    qreal m_oldTableViewHeight = 0;
    qreal m_oldSelfHeight = 0;
    platform::DelegatePointer<MaxPullDownMenuDelegate> m_delegate;
    bool m_shown = false;
};
