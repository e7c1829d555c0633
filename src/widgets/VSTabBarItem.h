/*
 * Holds one tab bar item's picture and title by value. The one-argument constructors are explicit,
 * so a bare pixmap or string never turns into an item by implicit conversion. The bar treats a
 * null pixmap or a null title as a part to leave out.
 */
#pragma once

#include <QPixmap>
#include <QString>

// One item of a VSTabBar: a picture, a title, or both.
class VSTabBarItem
{
public:
    VSTabBarItem() = default;
    VSTabBarItem(const QPixmap &image, const QString &title)
        : m_image(image)
        , m_title(title)
    {
    }
    explicit VSTabBarItem(const QPixmap &image)
        : m_image(image)
    {
    }
    explicit VSTabBarItem(const QString &title)
        : m_title(title)
    {
    }

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image) { m_image = image; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

private:
    QPixmap m_image;
    QString m_title;
};
