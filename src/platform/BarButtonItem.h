#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

// A button of a navigation bar: a picture (by name), a text, or any custom
// widget. A click emits clicked() and runs the action given with
// setAction().
class BarButtonItem : public QObject
{
    Q_OBJECT
public:
    explicit BarButtonItem(QObject *parent = nullptr);
    ~BarButtonItem() override;

    static BarButtonItem *withTitle(const QString &title, std::function<void()> action = {},
                                    QObject *parent = nullptr);
    // `size` empty: the picture's own size.
    static BarButtonItem *withImage(const QString &pictureName, QSize size = {},
                                    std::function<void()> action = {}, QObject *parent = nullptr);
    // The item takes ownership of the widget. A QAbstractButton's click also
    // triggers the item.
    static BarButtonItem *withCustomView(QWidget *view, std::function<void()> action = {},
                                         QObject *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    QString imageName() const;
    void setImageName(const QString &pictureName);
    QSize size() const;
    void setSize(const QSize &size);
    QWidget *customView() const;
    void setCustomView(QWidget *view);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    void setAction(std::function<void()> action);

    // Runs the action and emits clicked() (what a tap on the bar button does).
    void trigger();

    // The widget a bar shows for this item; made on first use, owned by the
    // item; re-made when the item changes.
    QWidget *widget(QWidget *barParent);

Q_SIGNALS:
    void clicked();
    void changed();

private:
    void rebuildWidget();

    QString m_title;
    QString m_imageName;
    QSize m_size;
    QPointer<QWidget> m_customView;
    QPointer<QWidget> m_widget;
    bool m_enabled = true;
    std::function<void()> m_action;
};

} // namespace platform
