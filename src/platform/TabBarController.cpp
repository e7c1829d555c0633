/*
 * Holds a list of child controllers, one of them selected, and shows that child's view above a bar
 * of checkable buttons whose ids are the child indexes. setViewControllers() replaces the list and
 * selects index 0. setSelectedIndex() swaps the visible view and sends appearance callbacks
 * through the base class's child-change calls. layoutContent() sizes the bar and the selected view
 * on resize events of the controller's view and when the bar is shown or hidden. The bar and its
 * button group exist only after loadView(), so code that touches them first checks that the view
 * is loaded.
 */
#include "platform/TabBarController.h"

#include "platform/Device.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace platform {

TabBarController::TabBarController(QObject *parent)
    : ViewController(parent)
{
}

TabBarController::~TabBarController() = default;

void TabBarController::loadView()
{
    QWidget *view = makeScreenView();
    m_bar = new QWidget(view);
    m_bar->setObjectName(QStringLiteral("systemTabBar"));
    m_bar->setAutoFillBackground(true);
    QPalette barPal = m_bar->palette();
    barPal.setColor(QPalette::Window, QColor(247, 247, 247));
    m_bar->setPalette(barPal);
    auto *layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_buttons = new QButtonGroup(m_bar);
    m_buttons->setExclusive(true);
    // Button ids are tab indexes, so a click takes the same path as a call to setSelectedIndex().
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) { setSelectedIndex(id); });
    m_bar->setVisible(!m_barHidden);
    setView(view);

    // Children set before the view loaded get their buttons here. Only the selected child's view
    // is loaded and attached; the other children's views are hidden if already loaded and are
    // otherwise left unloaded.
    rebuildBar();
    for (int i = 0; i < m_controllers.size(); ++i) {
        ViewController *c = m_controllers.at(i).data();
        if (!c)
            continue;
        if (i == m_selected) {
            QWidget *v = c->view();
            v->setParent(view);
            v->show();
        } else if (QWidget *v = c->viewIfLoaded()) {
            v->hide();
        }
    }
    layoutContent();
}

bool TabBarController::eventFilter(QObject *watched, QEvent *event)
{
    const bool result = ViewController::eventFilter(watched, event);
    // The base filter's answer is kept; a resize of the controller's view only adds a relayout.
    if (watched == viewIfLoaded() && event->type() == QEvent::Resize)
        layoutContent();
    return result;
}

void TabBarController::layoutContent()
{
    QWidget *view = viewIfLoaded();
    if (!view)
        return;
    QRect area = view->rect();
    if (!m_barHidden)
        area.setBottom(area.bottom() - kTabBarHeight);
    // The bar is placed at the bottom even while it is hidden, so showing it again needs no
    // further move.
    m_bar->setGeometry(0, view->height() - kTabBarHeight, view->width(), kTabBarHeight);
    m_bar->setVisible(!m_barHidden);
    if (ViewController *selected = selectedViewController()) {
        // A selected view that is not parented to this controller's view is left alone.
        if (QWidget *v = selected->viewIfLoaded(); v && v->parentWidget() == view) {
            v->setGeometry(area);
            // The content lies under the bar and anything put beside it.
            v->lower();
        }
    }
}

void TabBarController::rebuildBar()
{
    if (!m_bar)
        return;
    // Buttons leave the group before they are deleted, so their indexes can be reused at once by
    // the new buttons.
    for (QAbstractButton *b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        b->deleteLater();
    }
    auto *layout = static_cast<QHBoxLayout *>(m_bar->layout());
    for (int i = 0; i < m_controllers.size(); ++i) {
        ViewController *c = m_controllers.at(i).data();
        auto *button = new QPushButton(c ? c->title() : QString(), m_bar);
        button->setCheckable(true);
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setChecked(i == m_selected);
        button->setFixedHeight(kTabBarHeight);
        layout->addWidget(button);
        m_buttons->addButton(button, i);
        // The connection has the button as its context, so it ends when the button is deleted.
        if (c) {
            connect(c, &ViewController::titleChanged, button, &QPushButton::setText);
        }
    }
}

QList<ViewController *> TabBarController::viewControllers() const
{
    return heldChildren(m_controllers);
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    const QList<ViewController *> old = viewControllers();
    ViewController *oldSelected = selectedViewController();
    const bool onScreen = appearance() == Appearance::Appeared;
    const bool appearing = appearance() == Appearance::Appearing;
    QPointer<ViewController> oldGuard(oldSelected);

    QList<ViewController *> fresh;
    // Null entries and repeats are dropped: [A, null, B, A] becomes [A, B], and A is selected.
    for (ViewController *c : controllers) {
        if (c && !fresh.contains(c))
            fresh.append(c);
    }
    ViewController *newSelected = fresh.isEmpty() ? nullptr : fresh.first();
    // The old tab gets its disappear callbacks only when it stops being the selected tab and the
    // controller is on screen or appearing. The guard covers a callback that deletes it.
    if (oldSelected && oldSelected != newSelected && (onScreen || appearing)) {
        oldSelected->beginAppearanceTransition(false, false);
        if (oldGuard)
            oldGuard->endAppearanceTransition();
    }

    m_controllers.clear();
    for (ViewController *c : fresh) {
        if (c->parentViewController() != this)
            addChildViewController(c);
        m_controllers.append(c);
    }
    m_selected = fresh.isEmpty() ? -1 : 0;
    for (ViewController *c : old) {
        if (!fresh.contains(c))
            releaseChild(c, viewIfLoaded());
    }

    if (QWidget *view = viewIfLoaded()) {
        rebuildBar();
        for (ViewController *c : fresh) {
            if (c != newSelected) {
                if (QWidget *v = c->viewIfLoaded())
                    v->hide();
            }
        }
        if (newSelected) {
            QPointer<ViewController> guard(newSelected);
            // While the controller is itself still appearing, the new tab's transition is begun
            // here but not ended.
            if (onScreen || appearing)
                newSelected->beginAppearanceTransition(true, false);
            if (guard) {
                QWidget *v = guard->view();
                v->setParent(view);
                v->show();
                layoutContent();
                if (onScreen)
                    guard->endAppearanceTransition();
            }
        }
    }
    // Emitted even when the index is again 0 or -1, because the tabs behind that index changed.
    Q_EMIT selectedIndexChanged(m_selected);
}

int TabBarController::selectedIndex() const
{
    return m_selected;
}

ViewController *TabBarController::selectedViewController() const
{
    if (m_selected < 0 || m_selected >= m_controllers.size())
        return nullptr;
    ViewController *c = m_controllers.at(m_selected).data();
    // A slot whose controller was deleted, or moved to another parent, counts as no selection.
    return c && c->parentViewController() == this ? c : nullptr;
}

void TabBarController::setSelectedViewController(ViewController *controller)
{
    const int index = m_controllers.indexOf(QPointer<ViewController>(controller));
    if (index >= 0)
        setSelectedIndex(index);
}

void TabBarController::setSelectedIndex(int index)
{
    // Reselecting the current tab, passing an out-of-range index or naming a deleted tab does
    // nothing and emits no signal.
    if (index < 0 || index >= m_controllers.size() || index == m_selected)
        return;
    ViewController *to = m_controllers.at(index).data();
    if (!to)
        return;
    ViewController *from = selectedViewController();
    QPointer<ViewController> fromGuard(from);
    QPointer<ViewController> toGuard(to);
    const bool onScreen = beginChildChange(from, to, false);
    m_selected = index;
    if (QWidget *view = viewIfLoaded()) {
        if (toGuard) {
            QWidget *v = toGuard->view();
            v->setParent(view);
            v->show();
        }
        if (fromGuard) {
            if (QWidget *v = fromGuard->viewIfLoaded())
                v->hide();
        }
        layoutContent();
        // Checking the button keeps the bar in step with programmatic selection; the exclusive
        // group unchecks the previous button.
        if (QAbstractButton *b = m_buttons->button(index))
            b->setChecked(true);
    }
    if (onScreen)
        finishChildChange(fromGuard, toGuard);
    Q_EMIT selectedIndexChanged(index);
}

QWidget *TabBarController::tabBar()
{
    // Forces the view to load so that the bar has been created.
    view();
    return m_bar;
}

bool TabBarController::isTabBarHidden() const
{
    return m_barHidden;
}

void TabBarController::setTabBarHidden(bool hidden)
{
    if (hidden == m_barHidden)
        return;
    // Before the view loads, layoutContent() does nothing and loadView() applies the flag.
    m_barHidden = hidden;
    layoutContent();
}

QWidget *TabBarController::tabBarArea()
{
    return view();
}

QList<ViewController *> TabBarController::childViewControllersForAppearance() const
{
    return appearanceChildren(selectedViewController(), viewControllers());
}

} // namespace platform
