#pragma once

#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonObject>
#include <QPointer>

// A personal message row: the text (the title of a message with a detail,
// the content otherwise), wrapped, and the date under it; a message with a
// detail carries the "read more" arrow.
class MyMessageCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    // Width and font of the text, which the row height is measured with.
    static constexpr int kTextWidth = 280;
    static constexpr qreal kTextFontSize = 15;

    explicit MyMessageCell(const QString &reuseIdentifier);
    ~MyMessageCell() override;

    void configCellWithDictionary(const QJsonObject &record);

    // What a row shows of a record, and whether it opens a detail.
    static QString rowText(const QJsonObject &record);
    static bool hasDetail(const QJsonObject &record);
    // The row height for a record: the wrapped text's height plus 40.
    static qreal rowHeight(const QJsonObject &record);

    platform::Label *contentLabel() const { return m_contentLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::View *timeView() const { return m_timeView; }

private:
    QPointer<platform::Label> m_contentLabel;
    QPointer<platform::Label> m_timeLabel;
    QPointer<platform::View> m_timeView;
};
