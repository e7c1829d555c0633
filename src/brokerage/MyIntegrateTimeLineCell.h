#pragma once

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QPointer>

// One points record on the time line: a point on the line and a white
// panel with the source, the date and "+points".
class MyIntegrateTimeLineCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kPointTag = 999;

    explicit MyIntegrateTimeLineCell(const QString &reuseIdentifier);
    ~MyIntegrateTimeLineCell() override;

    void configCellWithType(const QString &type, const QString &date, const QString &integrateNum, qreal cellHeight);

    platform::ImageView *imgPoint() const { return m_imgPoint; }
    platform::Label *lblTitle() const { return m_lblTitle; }
    platform::Label *lblTime() const { return m_lblTime; }
    platform::Label *lblIntegrate() const { return m_lblIntegrate; }

    void layoutSubviews() override;

private:
    qreal m_cellHeight = 70;
    QPointer<platform::ImageView> m_imgPoint;
    QPointer<platform::View> m_panel;
    QPointer<platform::Label> m_lblTitle;
    QPointer<platform::Label> m_lblTime;
    QPointer<platform::Label> m_lblIntegrate;
    QPointer<platform::ImageView> m_dateIcon;
    QPointer<platform::ImageView> m_boxArrow;
};
