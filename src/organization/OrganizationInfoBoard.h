#pragma once

#include <QList>
#include <QString>

#include <functional>

class MaxTextFieldView;
class QWidget;

namespace platform {
class ImageView;
class Label;
class View;
}

// The information board of an organisation or store: a box with the logo
// and the full name, then three boxes of two rows each (organisation code,
// business licence, bank, account number, legal person, agent). The
// organisation's own information page and a store's details show it.
class OrganizationInfoBoard
{
public:
    // The record keys of the six rows, top to bottom.
    static const QStringList kKeys;

    // Builds the boxes into `content` for a view `width` wide; the rows
    // start with `value`.
    OrganizationInfoBoard(QWidget *content, int width, const QString &value);

    platform::View *box1() const { return m_box1; }
    platform::ImageView *imageHead() const { return m_imageHead; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    // The rows in key order.
    const QList<MaxTextFieldView *> &rows() const { return m_rows; }
    // The bottom of the last box.
    int bottom() const { return m_bottom; }

    // The name from "orgFullName" and each row from its key.
    void fill(const std::function<QString(const QString &key)> &value);

private:
    platform::View *m_box1 = nullptr;
    platform::ImageView *m_imageHead = nullptr;
    platform::Label *m_nameLabel = nullptr;
    QList<MaxTextFieldView *> m_rows;
    int m_bottom = 0;
};
