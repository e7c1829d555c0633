#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

class BarButtonItem;

// What a navigation bar shows while its controller is on top: the title (a
// label with the controller's title unless a title view is set), the left
// and right buttons, and whether the automatic back button is hidden.
class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr);
    ~NavigationItem() override;

    // Empty title: the owning controller's title is shown.
    QString title() const;
    void setTitle(const QString &title);

    // The item takes ownership of the widget (deleting the old one).
    QWidget *titleView() const;
    void setTitleView(QWidget *view);

    // The item takes ownership of the bar button items.
    BarButtonItem *leftBarButtonItem() const;
    void setLeftBarButtonItem(BarButtonItem *item);
    BarButtonItem *rightBarButtonItem() const;
    void setRightBarButtonItem(BarButtonItem *item);

    bool hidesBackButton() const;
    void setHidesBackButton(bool hides);

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QPointer<QWidget> m_titleView;
    QPointer<BarButtonItem> m_left;
    QPointer<BarButtonItem> m_right;
    bool m_hidesBackButton = false;
};

} // namespace platform
