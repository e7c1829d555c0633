#pragma once

#include "platform/DelegatePointer.h"

#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

// Hears the pick of a selection screen, then its closing. After a pick the
// order is selectedIndex, then SelectionViewControllerBackPress; the back
// button sends only the second.
class SelectionViewControllerDelegate
{
public:
    virtual ~SelectionViewControllerDelegate() = default;
    virtual void selectedIndex(int index, const QString &key, const QString &value) = 0;
    virtual void SelectionViewControllerBackPress() = 0;
};

// A pushed list of key/value rows: each entry of selectionArray is a map
// with "key" and "value", and "value" is the text shown. Picking a row
// reports it and pops the screen. The caller sets the array, the delegate
// (held weakly) and the title before pushing it.
class SelectionViewController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit SelectionViewController(QObject *parent = nullptr);
    ~SelectionViewController() override;

    QList<QVariantMap> selectionArray() const { return m_selectionArray; }
    void setSelectionArray(const QList<QVariantMap> &array);
    void setDelegate(SelectionViewControllerDelegate *delegate) { m_delegate = delegate; }
    SelectionViewControllerDelegate *delegate() const { return m_delegate.get(); }
    platform::TableView *tbView() const { return m_tbView; }

    // Tells the delegate, then pops the screen (animated).
    void backClicked();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<platform::TableView> m_tbView;
    QList<QVariantMap> m_selectionArray;
    platform::DelegatePointer<SelectionViewControllerDelegate> m_delegate;
    bool m_popping = false;
};
