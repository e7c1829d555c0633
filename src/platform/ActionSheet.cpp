/*
 * Builds and runs a bottom-anchored button sheet on top of the window overlay base. The
 * constructor fixes the button order (destructive, others, cancel) and records the destructive and
 * cancel indices, which addButtonWithTitle keeps valid. buildContent turns the titles into two
 * rounded groups, one for the main buttons and one for cancel, and rebuilds on every host resize.
 * Any button, Escape or a tap outside the panel goes through dismissWithClickedButtonIndex, which
 * reports the index by signal, then to the delegate, then finishes the dismissal.
 */
#include "platform/SystemColors.h"
#include "platform/ActionSheet.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

namespace {
constexpr int kRowHeight = 44;
constexpr int kInset = 8;
const QColor kBlue = SystemColors::blue();
const QColor kRed(255, 59, 48);
} // namespace

ActionSheet::ActionSheet(const QString &title, ActionSheetDelegate *delegate, const QString &cancelButtonTitle,
                         const QString &destructiveButtonTitle, const QStringList &otherButtonTitles)
    : WindowOverlay(QStringLiteral("platformActionSheet"))
    , m_title(title)
    , m_cancelTitle(cancelButtonTitle)
    , m_destructiveTitle(destructiveButtonTitle)
    , m_otherTitles(otherButtonTitles)
{
    setDelegate(delegate);
    // A null title means no button, but an empty non-null title still makes one. For example,
    // destructive "Delete", others "A" and "B", and cancel "Cancel" give indices 0, 1, 2 and 3.
    if (!m_destructiveTitle.isNull()) {
        m_destructiveIndex = 0;
        m_buttonTitles.append(m_destructiveTitle);
    }
    for (const QString &other : otherButtonTitles)
        if (!other.isNull())
            m_buttonTitles.append(other);
    if (!m_cancelTitle.isNull()) {
        m_cancelIndex = int(m_buttonTitles.size());
        m_buttonTitles.append(m_cancelTitle);
    }
}

ActionSheet::~ActionSheet() = default;

void ActionSheet::setDelegate(ActionSheetDelegate *delegate)
{
    m_delegate = delegate;
}

int ActionSheet::addButtonWithTitle(const QString &title)
{
    // Added buttons go after the others; the cancel button stays last.
    if (m_cancelIndex >= 0) {
        // With cancel at 3, adding "C" inserts it at 3, returns 3 and moves cancel to 4.
        m_buttonTitles.insert(m_cancelIndex, title);
        return m_cancelIndex++;
    }
    m_buttonTitles.append(title);
    return int(m_buttonTitles.size()) - 1;
}

QString ActionSheet::buttonTitleAtIndex(int index) const
{
    return m_buttonTitles.value(index);
}

QList<ActionSheet *> ActionSheet::visibleSheets()
{
    return shownOverlaysOf<ActionSheet>();
}

void ActionSheet::showInView(QWidget *view)
{
    presentOn(view ? view->window() : hostWindow());
}

void ActionSheet::buildContent()
{
    // Rebuilding replaces the whole panel, so nothing from an earlier layout is left behind.
    delete m_panel;
    m_panel = new QWidget(this);
    const int w = width() - 2 * kInset;
    // Lays out one group at `y` and returns its height: one 44-point row per index, plus a title
    // block of at least one row when asked for and the title is not empty.
    auto addGroup = [&](const QList<int> &indices, bool withTitle, int y) {
        int h = int(indices.size()) * kRowHeight;
        int titleHeight = 0;
        if (withTitle && !m_title.isEmpty()) {
            titleHeight = qMax(kRowHeight, Label::textSize(m_title, Label::systemFont(13), QSizeF(w - 30, 0)).toSize().height() + 24);
            h += titleHeight;
        }
        auto *group = new View(QRect(kInset, y, w, h), m_panel);
        group->setBackgroundColor(QColor(248, 248, 248));
        group->setCornerRadius(4);
        group->setClipsToBounds(true);
        int gy = 0;
        if (titleHeight) {
            auto *title = new Label(QRect(15, 0, w - 30, titleHeight), group);
            title->setFont(Label::systemFont(13));
            title->setTextColor(QColor(143, 143, 143));
            title->setTextAlignment(Qt::AlignHCenter);
            title->setNumberOfLines(0);
            title->setText(m_title);
            gy = titleHeight;
        }
        for (int index : indices) {
            // Every row but the first in a group gets a 1-point rule on its top edge.
            if (gy > 0) {
                auto *rule = new View(QRect(0, gy, w, 1), group);
                rule->setBackgroundColor(QColor(219, 219, 223));
                rule->setUserInteractionEnabled(false);
            }
            auto *button = new Button(QRect(0, gy, w, kRowHeight), group);
            button->setObjectName(QStringLiteral("actionSheetButton%1").arg(index));
            button->setTitle(m_buttonTitles.at(index));
            button->setTitleColor(index == m_destructiveIndex ? kRed : kBlue);
            button->titleLabel()->setFont(index == m_cancelIndex ? Label::boldSystemFont(20) : Label::systemFont(20));
            connect(button, &Button::clicked, this, [this, index] { dismissWithClickedButtonIndex(index, true); });
            gy += kRowHeight;
        }
        return h;
    };
    // The main group holds every index except cancel. For example, a title block of 44 with two
    // main buttons and a cancel gives 132 + 8 + 44 + 8 = 192 points, and the panel's top sits 192
    // above the bottom of the overlay.
    QList<int> main;
    for (int i = 0; i < m_buttonTitles.size(); ++i)
        if (i != m_cancelIndex)
            main.append(i);
    int y = 0;
    y += addGroup(main, true, y);
    if (m_cancelIndex >= 0) {
        y += kInset;
        y += addGroup({m_cancelIndex}, false, y);
    }
    y += kInset;
    m_panel->setGeometry(0, height() - y, width(), y);
    m_panel->show();
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool)
{
    // When beginDismiss refuses, nothing is reported.
    if (!beginDismiss())
        return;
    // A slot or the delegate may delete the sheet. Each later step first checks that it still
    // exists.
    QPointer<ActionSheet> self(this);
    Q_EMIT clickedButtonAtIndex(index);
    if (!self)
        return;
    if (ActionSheetDelegate *d = m_delegate.get())
        d->actionSheetClickedButtonAtIndex(this, index);
    if (!self)
        return;
    finishDismiss();
}

void ActionSheet::keyPressEvent(QKeyEvent *event)
{
    // Escape is the cancel button only if there is one. Either way the key is taken, so it does
    // not reach the screen below.
    if (event->key() == Qt::Key_Escape && m_cancelIndex >= 0)
        dismissWithClickedButtonIndex(m_cancelIndex, true);
    event->accept();
}

void ActionSheet::mousePressEvent(QMouseEvent *event)
{
    // A tap on the dimmed area is the cancel button.
    if (m_panel && !m_panel->geometry().contains(event->position().toPoint()) && m_cancelIndex >= 0)
        dismissWithClickedButtonIndex(m_cancelIndex, true);
    event->accept();
}

} // namespace platform
