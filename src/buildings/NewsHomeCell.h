#pragma once

#include "platform/View.h"

namespace platform {
class ImageView;
class Label;
}

// A news card for a two-column layout: a picture, a two-line title and a
// date, with a connector line outside one side of the card.
class NewsHomeCell : public platform::View
{
    Q_OBJECT
public:
    explicit NewsHomeCell(QWidget *parent = nullptr);
    ~NewsHomeCell() override;

    // Lays the card out within `frame`'s width at its origin and returns the
    // card's height (the title's height + 80). `isLeft`: the card stands in
    // the left column, its connector beyond its right edge.
    qreal configCellWithFrame_returnHeight(const QRect &frame, const QString &imageURL, const QString &title,
                                           const QString &date, bool isLeft);

    platform::ImageView *headImage() const { return m_headImage; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::ImageView *timeImage() const { return m_timeImage; }
    platform::Label *timeLabel() const { return m_timeLabel; }

    static constexpr int kMaxTitleHeight = 32;

private:
    platform::ImageView *m_headImage = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::ImageView *m_timeImage = nullptr;
    platform::Label *m_timeLabel = nullptr;
    platform::ImageView *m_connector = nullptr;
};
