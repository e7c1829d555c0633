#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonObject>
#include <QPointer>

// A row of the waiting commissions: a check box, the state, the customer
// and project, the date and the amount. The ordinary layout shows the
// commission's date; the store layout shows the broker's name and the date
// on a second label.
class Commission_WaitForCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    enum class Layout { Ordinary, SubOrganization };

    Commission_WaitForCell(Layout layout, const QString &reuseIdentifier);
    ~Commission_WaitForCell() override;

    void configCellWithData(const QJsonObject &data);

    platform::View *view_content() const { return m_view_content; }
    platform::ImageView *iconImage() const { return m_iconImage; }
    platform::Button *btnCheckBox() const { return m_btnCheckBox; }
    platform::Label *lblType() const { return m_lblType; }
    platform::Label *lblName() const { return m_lblName; }
    platform::Label *lblNum() const { return m_lblNum; }
    platform::Label *lblDateTime() const { return m_lblDateTime; }
    platform::Label *lblDateTime2() const { return m_lblDateTime2; }

private:
    void awakeFromNib();

    Layout m_layout;
    QPointer<platform::View> m_view_content;
    QPointer<platform::ImageView> m_iconImage;
    QPointer<platform::Button> m_btnCheckBox;
    QPointer<platform::Label> m_lblType;
    QPointer<platform::Label> m_lblName;
    QPointer<platform::Label> m_lblNum;
    QPointer<platform::Label> m_lblDateTime;
    QPointer<platform::Label> m_lblDateTime2;
};
