#pragma once

#include "platform/TableView.h"

#include <QPointer>

namespace platform {
class Label;
class View;
}

// A store customer (or member record) row, 75 points high: a white card
// (corner radius 5) with the customer and the project on the left and the
// broker, the phone and the date on the right.
class SubOrgMyCustomerCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 75;

    explicit SubOrgMyCustomerCell(const QString &reuseIdentifier);
    ~SubOrgMyCustomerCell() override;

    platform::View *cellContentView() const { return m_cellContentView; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *buildNameLabel() const { return m_buildNameLabel; }
    platform::Label *brokerNameLabel() const { return m_brokerNameLabel; }
    platform::Label *brokerPhoneLabel() const { return m_brokerPhoneLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }

    // Where the phone and the date lines sit in the row layout.
    static QRect brokerPhoneLabelFrame();
    static QRect timeLabelFrame();

private:
    QPointer<platform::View> m_cellContentView;
    QPointer<platform::Label> m_nameLabel;
    QPointer<platform::Label> m_buildNameLabel;
    QPointer<platform::Label> m_brokerNameLabel;
    QPointer<platform::Label> m_brokerPhoneLabel;
    QPointer<platform::Label> m_timeLabel;
};
