#pragma once

#include "platform/View.h"

// The empty-result picture of the searches with the text "暂无搜索结果"
// under it, centred in the view's width.
class MaxSearchNopicView : public platform::View
{
    Q_OBJECT
public:
    explicit MaxSearchNopicView(const QRect &frame, QWidget *parent = nullptr);
    ~MaxSearchNopicView() override;
};
