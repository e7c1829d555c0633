#pragma once

#include "platform/DelegatePointer.h"
#include "platform/WindowOverlay.h"

#include <QStringList>

namespace platform {

class ActionSheet;

class ActionSheetDelegate
{
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex) {}
};

// A sheet of buttons rising from the bottom of the window. Button indices
// follow the platform: the destructive button first (when present), the
// other buttons in order, the cancel button last. A tap outside the sheet
// or Escape is the cancel button. The sheet deletes itself once gone.
class ActionSheet : public WindowOverlay
{
    Q_OBJECT
public:
    ActionSheet(const QString &title, ActionSheetDelegate *delegate, const QString &cancelButtonTitle,
                const QString &destructiveButtonTitle, const QStringList &otherButtonTitles = {});
    ~ActionSheet() override;

    void setDelegate(ActionSheetDelegate *delegate);
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    QString title() const { return m_title; }
    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QStringList buttonTitles() const { return m_buttonTitles; }
    QString buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_cancelIndex; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }

    // Shows the sheet over `view`'s window (the key window when nullptr).
    void showInView(QWidget *view = nullptr);
    void dismissWithClickedButtonIndex(int index, bool animated = true);
    bool isVisibleSheet() const { return isShownOverlay(); }

    static QList<ActionSheet *> visibleSheets();

Q_SIGNALS:
    void clickedButtonAtIndex(int buttonIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void buildContent() override;
    void hostResized() override { buildContent(); }

private:

    QString m_title;
    QString m_cancelTitle;
    QString m_destructiveTitle;
    QStringList m_otherTitles;
    QStringList m_buttonTitles;
    DelegatePointer<ActionSheetDelegate> m_delegate;
    QWidget *m_panel = nullptr;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    int m_tag = 0;
};

} // namespace platform
