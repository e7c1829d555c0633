#pragma once

#include "platform/DelegatePointer.h"
#include "platform/View.h"

#include <functional>

namespace platform {

class Button;
class ImageView;
class Label;
class PhotoBrowserDataSource;
class PhotoBrowserDelegate;

// The full-screen picture viewer: a black layer over the whole key window
// showing one photo at a time, fitted to the screen, with "完成" and the
// position ("2 / 5") in a bar at the top, the photo's title and description
// at the bottom and, where the data source wants one, an action button.
// A swipe, a tap on the left or right third of the picture, or the arrow
// keys go to the previous or next photo. The photos come from the data
// source each time one is shown.
class PhotoBrowser : public View
{
    Q_OBJECT
public:
    PhotoBrowser(PhotoBrowserDataSource *dataSource, PhotoBrowserDelegate *delegate,
                 QWidget *parent = nullptr);
    ~PhotoBrowser() override;

    // Covers the key window and shows the photo at `index` (clamped to the
    // photos there are). Does nothing when there is no photo.
    void showFromIndex(int index);
    // Takes the browser off the screen, then runs `completion`.
    void hide(std::function<void()> completion);
    bool isShowing() const { return m_showing; }

    int currentIndex() const { return m_index; }
    int photoCount() const;
    void showNext();
    void showPrevious();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void layoutParts();
    void showPhoto(int index);

    DelegatePointer<PhotoBrowserDataSource> m_dataSource;
    DelegatePointer<PhotoBrowserDelegate> m_delegate;
    ImageView *m_photo = nullptr;
    View *m_topBar = nullptr;
    Button *m_done = nullptr;
    Button *m_action = nullptr;
    Label *m_counter = nullptr;
    Label *m_title = nullptr;
    Label *m_description = nullptr;
    int m_index = 0;
    bool m_showing = false;
    QPoint m_pressAt;
};

} // namespace platform
