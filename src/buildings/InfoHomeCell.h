#pragma once

#include "platform/TableView.h"

#include <QJsonObject>

namespace platform {
class ImageView;
class Label;
}

// One row of the news list: the picture with rounded corners, the title on
// at most two lines and the date, within 90 points.
class InfoHomeCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 90;

    explicit InfoHomeCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~InfoHomeCell() override;

    // One news item {"id", "title", "picsrc", "createTime"}.
    void configCellWidhData(const QJsonObject &data);

    platform::ImageView *infoImage() const { return m_infoImage; }
    platform::Label *lblTitle() const { return m_lblTitle; }
    platform::Label *lblDate() const { return m_lblDate; }

    void layoutSubviews() override;

private:
    platform::ImageView *m_infoImage = nullptr;
    platform::Label *m_lblTitle = nullptr;
    platform::ImageView *m_dateIcon = nullptr;
    platform::Label *m_lblDate = nullptr;
    platform::View *m_rule = nullptr;
};
