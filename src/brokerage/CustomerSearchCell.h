/*
 * Declares the search result cell. The controller reaches its parts through the read-only
 * accessors to set text, colours and visibility for each row, and the overridden layoutSubviews
 * places them.
 */
#pragma once

#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QPointer>

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

// One result of the customer search (80 high): a rounded panel with the
// picture, the important mark, name, project, phone and the count badge.
class CustomerSearchCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit CustomerSearchCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~CustomerSearchCell() override;

    platform::View *mainView() const { return m_mainView; }
    platform::ImageView *imgV_Head() const { return m_imgV_Head; }
    platform::ImageView *imgV_isImport() const { return m_imgV_isImport; }
    platform::Label *lblBuild() const { return m_lblBuild; }
    platform::Label *lblName() const { return m_lblName; }
    platform::Label *lblPhone() const { return m_lblPhone; }
    platform::Label *lblBadgeNum() const { return m_lblBadgeNum; }

    // Recomputes all frames from the cell width each time the cell is laid out.
    void layoutSubviews() override;

private:
    // Held as QPointer, so each accessor returns null once its child has been destroyed rather
    // than a dangling pointer.
    QPointer<platform::View> m_mainView;
    QPointer<platform::ImageView> m_imgV_Head;
    QPointer<platform::ImageView> m_imgV_isImport;
    QPointer<platform::Label> m_lblBuild;
    QPointer<platform::Label> m_lblName;
    QPointer<platform::Label> m_lblPhone;
    QPointer<platform::Label> m_lblBadgeNum;
};
