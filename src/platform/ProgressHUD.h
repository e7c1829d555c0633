#pragma once

#include "platform/DelegatePointer.h"

#include <QPixmap>
#include <QPointer>
#include <QStaticText>
#include <QWidget>

class QTimer;
class QVariantAnimation;

namespace platform {

class ProgressHUD;

class ProgressHUDDelegate
{
public:
    virtual ~ProgressHUDDelegate() = default;
    // The indicator finished hiding; the owner may delete it now.
    virtual void hudWasHidden(ProgressHUD *hud) {}
};

// A progress indicator over a view: a dark rounded box in the middle with
// a spinner (or text only) and a label such as "  加载中  ". It covers the
// whole view it is added to and takes its touches while shown. show() and
// hide() fade it in and out; when it is gone `hidden` is emitted and the
// delegate's hudWasHidden is called, after which the owner may delete it
// (or set removeFromSuperViewOnHide to let it delete itself).
class ProgressHUD : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Indeterminate, Text };
    // Longest label or details text kept; longer ones end in an ellipsis.
    static constexpr int kMaxTextLength = 300;

    // Covers `view` (it becomes the indicator's parent).
    explicit ProgressHUD(QWidget *view);
    ~ProgressHUD() override;

    // Adds a new indicator to `view` and shows it.
    static ProgressHUD *showHUDAddedTo(QWidget *view, bool animated = true);
    // Hides (and deletes once hidden) the indicators on `view`.
    static bool hideHUDForView(QWidget *view, bool animated = true);

    void setDelegate(ProgressHUDDelegate *delegate);
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    void setLabelText(const QString &text);
    QString labelText() const { return m_labelText; }
    void setDetailsLabelText(const QString &text);
    // Space between the box's edge and its content (default 20).
    void setMargin(qreal margin);
    // The box's offset from the centre of the covered view.
    void setXOffset(qreal offset);
    void setYOffset(qreal offset);
    // Deletes itself (deleteLater) after hiding.
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    void setDimBackground(bool dim);
    void setLabelFont(const QFont &font);

    void show(bool animated = true);
    void hide(bool animated = true);
    // Hides after `delayMs` milliseconds (scaled by the animation speed).
    void hide(bool animated, int delayMs);
    bool isShowing() const { return m_showing; }
    // Box rectangle in the indicator's coordinates.
    QRectF boxRect() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void hidden(platform::ProgressHUD *hud);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setOpacity(qreal opacity);
    void done();
    // The content changed: the box is drawn anew, and all of the view, for
    // the box may have grown or moved.
    void contentChanged();
    // The part of the view the indicator draws on: the box, or all of it
    // when dimmed. A change of opacity repaints only that.
    QRect drawnArea() const;
    QRect spinnerArea() const;
    // The box with its texts at full opacity, drawn once per content and
    // size and laid over the view with the fade's opacity (the spinner is
    // drawn over it on each paint).
    const QPixmap &boxPicture(const QSize &size) const;

    // A text laid out once for a width and drawn as laid out on every paint.
    struct TextBlock
    {
        QStaticText text;
        QSizeF size;
        qreal width = -1;
    };
    const TextBlock &laidOut(TextBlock &block, const QString &text, const QFont &font, qreal width) const;
    mutable TextBlock m_labelBlock;
    mutable TextBlock m_detailsBlock;
    mutable QPixmap m_boxPicture;

    QString m_labelText;
    QString m_detailsText;
    QFont m_labelFont;
    DelegatePointer<ProgressHUDDelegate> m_delegate;
    QTimer *m_spinTimer = nullptr;
    QTimer *m_hideTimer = nullptr;
    QVariantAnimation *m_fade = nullptr;
    Mode m_mode = Mode::Indeterminate;
    qreal m_margin = 20;
    qreal m_xOffset = 0;
    qreal m_yOffset = 0;
    qreal m_opacity = 0;
    int m_spinStep = 0;
    bool m_removeOnHide = false;
    bool m_dim = false;
    bool m_showing = false;
    bool m_finished = false;
};

} // namespace platform
