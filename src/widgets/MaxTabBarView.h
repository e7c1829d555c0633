#pragma once

#include "platform/View.h"
#include "platform/DelegatePointer.h"

#include <QPixmap>

namespace platform {
class Button;
class ImageView;
class Label;
class TapGestureRecognizer;
}

// Receives the taps of the drawn tab bar's items.
class MaxTabBardelegate
{
public:
    virtual ~MaxTabBardelegate() = default;
    virtual void tabWithIndex(int index) = 0;
};

// One item of the drawn tab bar: an icon, a title, a "new" mark and a rule
// across the top, with a transparent button over the whole item. A tap asks
// the delegate for the item's tab; the item does not select itself.
class MaxTabBarView : public platform::View
{
    Q_OBJECT
public:
    MaxTabBarView(const QRect &frame, const QString &unselectedImage, const QString &selectedImage,
                  const QString &title, int index, QWidget *parent = nullptr);
    ~MaxTabBarView() override;

    // Not owned. When the delegate is a QObject that is destroyed, it is not
    // called any more.
    void setDelegate(MaxTabBardelegate *delegate);
    MaxTabBardelegate *delegate() const;

    int myIndex() const { return m_myIndex; }
    bool isSelected() const { return m_selected; }
    bool hasNewMark() const;
    QString title() const;

    void setSelected(bool selected);
    // Shows or hides the "new" mark.
    void haveNew(bool isNew);
    // The button's action.
    void singleClicked();
    // A tap recogniser's action: only a single-tap recogniser counts.
    void uesrSingleClicked(platform::TapGestureRecognizer *recognizer);
    // New pictures and title; the icon changes at the next setSelected.
    void reSetunselectedImage(const QString &unselectedImage, const QString &selectedImage, const QString &title);

    platform::Button *button() const { return m_button; }
    platform::ImageView *imgView_Icon() const { return m_imgViewIcon; }
    platform::Label *lblTitle() const { return m_lblTitle; }
    platform::ImageView *isNewView() const { return m_isNew; }
    platform::View *line() const { return m_line; }

private:
    int m_myIndex = 0;
    QPixmap m_unSImage;
    QPixmap m_sImage;
    platform::ImageView *m_imgViewIcon = nullptr;
    platform::Label *m_lblTitle = nullptr;
    platform::ImageView *m_isNew = nullptr;
    platform::View *m_line = nullptr;
    platform::Button *m_button = nullptr;
    platform::DelegatePointer<MaxTabBardelegate> m_delegate;
    bool m_selected = false;
};
