/*
 * Builds the shared ranking screen: a 25-point header with the caption and the account's rank,
 * then a table fed by an OrganizationListFeed of 20 rows a page. Subclasses shape it through the
 * three virtual hooks, which are read here while the view is built. Row count and scroll end both
 * go to the feed, which holds the rows and the paging.
 */
#include "organization/OrganizationRankViewController.h"

#include "organization/OrganizationListFeed.h"
#include "organization/OrganizationScreen.h"
#include "organization/OrganizationSummaryRecord.h"
#include "platform/Label.h"

#include <QWidget>

OrganizationRankViewController::OrganizationRankViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

OrganizationRankViewController::~OrganizationRankViewController() = default;

void OrganizationRankViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setViewBackgroundColor(QColor(236, 236, 236));
    setTitle(QStringLiteral("我的排名"));
    OrganizationScreen::addBackButton(this);

    const int width = view()->width();
    const QColor grey(171, 171, 171);
    // The header splits the width in halves; for a width of 320, the left label is (10, 0, 160,
    // 25) and the right one is (170, 0, 140, 25), ending 10 before the edge.
    auto *left = new platform::Label(QRect(10, 0, width / 2, 25), view());
    left->setText(QStringLiteral("当前以成交套数排名"));
    left->setFont(platform::Label::boldSystemFont(13));
    left->setTextColor(grey);
    auto *right = new platform::Label(QRect(width / 2 + 10, 0, width / 2 - 20, 25), view());
    right->setObjectName(QStringLiteral("myRankLabel"));
    right->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setFont(platform::Label::boldSystemFont(13));
    right->setTextColor(grey);
    // The rank is read from the summary record only while the view is built; it is not refreshed
    // later.
    right->setText(QStringLiteral("我的排名: %1").arg(OrganizationSummaryRecord::text(QStringLiteral("orgRank"))));

    m_teamTableView = new platform::TableView(QRect(0, 25, width, view()->height() - 25),
                                              platform::TableView::Style::Plain, view());
    m_teamTableView->setShowsVerticalScrollIndicator(false);
    m_teamTableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_teamTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_teamTableView->setBackgroundColor(Qt::transparent);
    m_teamTableView->setRowHeight(100);
    m_teamTableView->setAllowsSelection(false);
    // The factory calls the virtual makeCell, so each subclass decides the row layout; by
    // viewDidLoad the object is fully built.
    m_teamTableView->registerCell(QStringLiteral("myCell"), [this] { return makeCell(); });
    m_teamTableView->setDataSource(this);
    m_teamTableView->setDelegate(this);

    // The table is set before the page sender and before reload, so the first page has both a
    // table to fill and a request to send.
    m_feed = new OrganizationListFeed(20, this);
    m_feed->setTable(m_teamTableView);
    m_feed->setFailureText(failureText());
    m_feed->setSend([this](MaxServerDataRequest *client, const QString &pageNo) { sendPage(client, pageNo); });
    m_feed->reload();
}

void OrganizationRankViewController::backPress()
{
    OrganizationScreen::leave(this);
}

int OrganizationRankViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_feed->count();
}

void OrganizationRankViewController::scrollViewDidEndDecelerating(platform::ScrollView *scrollView)
{
    // The feed decides from the scroll position whether to ask for more.
    m_feed->scrollViewDidEndDecelerating(scrollView);
}
