/*
 * Shows one help text in a read-only page: a notice, the commission rule, the terms or the points
 * rule, chosen by m_viewType. viewDidLoad sets up the back button and a request object that
 * reports to this controller, then sends one request keyed by the broker type from the global
 * state. completeRequest takes the title and content from the answer's objValue, and
 * addControlsWithTitle builds a scroll view with a green title, a grey rule and a read-only body.
 * Failures show a brief message, and the back button tells the delegate before popping this page.
 */
#include "buildings/UserHelperDetailViewController.h"

#include "platform/BarButtonItem.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QFontMetrics>

namespace {
// The same message covers a transport failure and a refused notice.
const QString kNoticeServerError = QStringLiteral("服务器连接出错啦");
} // namespace

UserHelperDetailViewController::UserHelperDetailViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

UserHelperDetailViewController::~UserHelperDetailViewController() = default;

void UserHelperDetailViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setViewBackgroundColor(Qt::white);
    setTitle(QStringLiteral("详细内容"));
    // The button holds only a guarded pointer, so a tap after this controller is gone does
    // nothing.
    QPointer<UserHelperDetailViewController> self(this);
    navigationItem()->setLeftBarButtonItem(platform::BarButtonItem::withImage(
        QStringLiteral("btn_back"), QSize(25, 25), [self] {
            if (self)
                self->backClicked();
        }));

    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    // m_viewType and m_noticeID must be set before the view loads, because the single request is
    // sent here.
    sendRequest(MobileData::sharedInstance().getBrokerTypeForRuleDetail());
}

void UserHelperDetailViewController::sendRequest(const QString &accountCode)
{
    switch (m_viewType) {
    case MaxUserHelperDetailViewTypeNotice:
        m_serverDataRequest->getNoticeDetailWithID(m_noticeID, accountCode, view());
        break;
    case MaxUserHelperDetailViewTypeCommissionRule:
        // Account code "1" selects the broker commission rule and any other code the general one;
        // the code is sent in both cases.
        m_serverDataRequest->getRuleDetailWithruleType(
            accountCode == QLatin1String("1") ? MaxRuleType::BrokerCommission : MaxRuleType::Commission,
            accountCode, view());
        break;
    case MaxUserHelperDetailViewTypeTerms:
        // The terms and the points rule are always requested with code "1", whatever the account.
        m_serverDataRequest->getRuleDetailWithruleType(MaxRuleType::Terms, QStringLiteral("1"), view());
        break;
    case MaxUserHelperDetailViewTypePointsRule:
        m_serverDataRequest->getRuleDetailWithruleType(MaxRuleType::Points, QStringLiteral("1"), view());
        break;
    default:
        break; // an empty page
    }
}

void UserHelperDetailViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // A transport error shows the server error message and builds no page.
    if (response.hasError()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(kNoticeServerError);
        return;
    }
    const ServerAnswer answer(response);
    const QJsonObject record = answer.objValueObject();
    // A rule is shown only if the answer is accepted and carries an objValue; otherwise nothing
    // happens and no message appears.
    if (type == MaxRequestTypeGetRuleDetail) {
        if (answer.isAccepted() && answer.hasObjValue())
            addControlsWithTitle(JsonReader::text(record, QStringLiteral("title")),
                                 JsonReader::text(record, QStringLiteral("content")));
    } else if (type == MaxRequestTypeGetNoticeDetail) {
        // An accepted notice whose payload is no record shows an empty title and body.
        if (answer.isAccepted())
            addControlsWithTitle(JsonReader::text(record, QStringLiteral("title")),
                                 JsonReader::text(record, QStringLiteral("content")));
        else
            MaxCommonHelper::showTextOnlyHUDWithMessage(kNoticeServerError);
    }
}

void UserHelperDetailViewController::addControlsWithTitle(const QString &title, const QString &content)
{
    QWidget *root = view();
    // Any earlier scroll view is deleted first, so a second answer replaces the page instead of
    // stacking a new one on top.
    delete m_scrollView;
    const int width = root->width();
    const QFont titleFont = platform::Label::systemFont(17);
    const int lineHeight = QFontMetrics(titleFont).lineSpacing();
    // The title is measured wrapped at width - 20, with a height large enough never to cut it.
    const QRect bounds = QFontMetrics(titleFont).boundingRect(QRect(0, 0, width - 20, 100000),
                                                              Qt::TextWordWrap, title);
    // The cap is ten lines, matching the label's line limit; a 12-line title at 20-point spacing
    // gets 200.
    const int h = qMin(bounds.height(), lineHeight * 10);
    const int scrollHeight = platform::Device::screenHeight() - 64;

    auto *scroll = new platform::ScrollView(QRect(0, 0, width, scrollHeight), root);
    scroll->setObjectName(QStringLiteral("helperScroll"));
    m_scrollView = scroll;

    auto *titleLabel = new platform::Label(QRect(10, 10, width - 20, h), nullptr);
    titleLabel->setObjectName(QStringLiteral("helperTitle"));
    titleLabel->setTextColor(QColor(27, 186, 21));
    titleLabel->setFont(titleFont);
    titleLabel->setNumberOfLines(10);
    titleLabel->setText(title);
    scroll->addSubview(titleLabel);

    auto *line = new platform::View(QRect(0, h + 20, width, 1) /* half a point, one pixel */, nullptr);
    line->setBackgroundColor(QColor(201, 201, 201));
    scroll->addSubview(line);

    const int bodyTop = h + 31; // h + 30.5 rounded
    // The body fills the scroller below bodyTop and is never negative in height. A 40-high title
    // gives bodyTop 71, and on a 568 screen a body 433 high.
    auto *body = new platform::TextView(QRect(5, bodyTop, width - 10, qMax(0, scrollHeight - bodyTop)), nullptr);
    body->setObjectName(QStringLiteral("helperBody"));
    body->setEditable(false);
    body->setText(content);
    m_myTextView = body;
    scroll->addSubview(body);

    // The content size ends at the rule, h + 30.5 (70.5 for a 40-high title), not at the bottom of
    // the body.
    scroll->setContentSize(QSizeF(width, h + 30.5));
    scroll->show();
}

void UserHelperDetailViewController::backClicked()
{
    QPointer<UserHelperDetailViewController> self(this);
    // The delegate is told before the pop; the guarded pointer covers a delegate whose reaction
    // destroys this controller.
    if (UserHelperDetailViewControllerDelegate *delegate = m_delegate.get())
        delegate->userHelperDetailViewControllerBackButtonWillPress();
    // Without a navigation controller, nothing is popped.
    if (self && self->navigationController())
        self->navigationController()->popViewController(true);
}
