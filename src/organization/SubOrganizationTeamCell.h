#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
class View;
}

// A team member (or store) row, 100 points high: round photo, name, two
// captioned numbers and a delete button on a white card over a strip of
// tiles. The team tab and the store ranking fill it.
class SubOrganizationTeamCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit SubOrganizationTeamCell(const QString &reuseIdentifier);
    ~SubOrganizationTeamCell() override;

    static constexpr int kRowHeight = 100;

    platform::View *cellContentView() const { return m_cellContentView; }
    platform::ImageView *headImageView() const { return m_headImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *titleLabel1() const { return m_titleLabel1; }
    platform::Label *titleLabel2() const { return m_titleLabel2; }
    platform::Label *totalTransactionNumLabel() const { return m_totalTransactionNumLabel; }
    platform::Label *totalCommissionNumLabel() const { return m_totalCommissionNumLabel; }
    platform::Button *deleteButton() const { return m_deleteButton; }

    // Where the layout puts the first caption and its number, on one line.
    static QRect titleLabel1Frame();
    static QRect totalTransactionNumLabelFrame();

    // The one member-count label of a store row, made on first use: 20
    // high, grey (164, 164, 164), system font 13.
    platform::Label *memberCountLabel();
    // Shows `text` in it after the name (the smaller of the name text's and
    // label's width + 10), 3 points lower; the name gives way so that the
    // count ends by `rightEdge` (see OrganizationRowDecor::placeCountAfterName).
    void showMemberCount(const QString &text, int rightEdge);

private:
    platform::View *m_cellContentView;
    platform::ImageView *m_headImageView;
    platform::Label *m_nameLabel;
    platform::Label *m_titleLabel1;
    platform::Label *m_titleLabel2;
    platform::Label *m_totalTransactionNumLabel;
    platform::Label *m_totalCommissionNumLabel;
    platform::Button *m_deleteButton;
    platform::Label *m_memberCountLabel = nullptr;
};
