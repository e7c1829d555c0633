#pragma once

#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QPointer>

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

// One step of a customer's history with a project: a point on the time
// line and a white card with the status, the date and the remark.
class TimeLineCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kPointTag = 999;

    explicit TimeLineCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~TimeLineCell() override;

    // Lays the cell out for `cellHeight` and fills it; `time` is
    // "yyyy-MM-dd HH:mm:ss" and shows as its date.
    void configCellWithCellHeight(qreal cellHeight, const QString &remark, const QString &clientStatus,
                                  const QString &time);
    // The row height for a remark in a table `cellWidth` wide.
    static qreal cellHeightWidthRemark(const QString &remark, qreal cellWidth);

    platform::ImageView *imgPoint() const { return m_imgPoint; }
    platform::View *cardView() const { return m_card; }
    platform::Label *lblTitle() const { return m_lblTitle; }
    platform::Label *lblTime() const { return m_lblTime; }
    platform::Label *lblRemark() const { return m_lblRemark; }

private:
    QPointer<platform::ImageView> m_imgPoint;
    QPointer<platform::View> m_card;
    QPointer<platform::ImageView> m_imgContentLeft;
    QPointer<platform::Label> m_lblTitle;
    QPointer<platform::ImageView> m_imgDate;
    QPointer<platform::Label> m_lblTime;
    QPointer<platform::View> m_imgContentLine;
    QPointer<platform::Label> m_lblRemarkCaption;
    QPointer<platform::Label> m_lblRemark;
    QPointer<platform::ImageView> m_imgArrow;
};
