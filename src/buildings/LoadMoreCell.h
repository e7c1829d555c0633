#pragma once

#include "platform/CellScrollView.h"
#include "platform/TableViewCell.h"

// The last row of a paged list: "加载中" while a further page loads or is
// still to come, empty otherwise. It takes no selection highlight.
class LoadMoreCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("MoreCell");
    static QString loadingText() { return QStringLiteral("加载中"); }

    explicit LoadMoreCell(QWidget *parent = nullptr);
    ~LoadMoreCell() override;

    // Shows `text`; the tinted background only goes with a text.
    void setText(const QString &text);
    QString text() const;

private:
    QWidget *m_background = nullptr;
};
