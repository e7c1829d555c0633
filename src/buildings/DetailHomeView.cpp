/*
 * Builds the whole first detail page in the constructor from MobileData's buildingDetailDict and
 * buildingDetailBackImage, read once, with nothing refreshed later. A full-screen background image
 * holds a translucent panel. The panel carries the commission line and two buttons, plus an inner
 * view with the name and district, discount, average price, discount end and two counters. Most
 * parts get object names so they can be found later. The buttons call gotoRecommendPage and
 * orderNowPress, which pass the press to the delegate only when one is set.
 */
#include "buildings/DetailHomeView.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"

#include <QJsonObject>

#include <cmath>

using namespace platform;

namespace {

const QColor kHomeGreen(0, 186, 68);
const QColor kHomeOrange(226, 136, 49);

// The frame is rounded with toRect; the background is transparent so the panel's white shows
// through.
Label *makeHomeLabel(const QRectF &frame, QWidget *parent, const QString &name, qreal fontSize, const QColor &color,
                 const QString &text)
{
    auto *label = new Label(frame.toRect(), parent);
    label->setObjectName(name);
    label->setFont(Label::systemFont(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    return label;
}

// All buttons share white 11-point titles and differ only in frame, name, title and fill.
Button *makeButton(const QRect &frame, QWidget *parent, const QString &name, const QString &title,
                   const QColor &fill)
{
    auto *button = new Button(frame, parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Label::systemFont(11));
    button->setBackgroundColor(fill);
    return button;
}

} // namespace

DetailHomeView::DetailHomeView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    // Example on a 320×568 screen: the image is 320×448 from y 20, and the panel in image
    // coordinates spans y 264 to 424, inside the image.
    const int W = Device::screenWidth();
    const int H = Device::screenHeight();
    const MobileData &data = MobileData::sharedInstance();
    // The map is converted once; every text below is read from this copy through JsonReader::text.
    const QJsonObject record = QJsonObject::fromVariantMap(data.buildingDetailDict());
    auto text = [&record](const char *key) { return JsonReader::text(record, QLatin1String(key)); };

    setBackgroundColor(Qt::transparent);
    m_backImage = new ImageView(QRect(0, 20, W, H - 120), this);
    m_backImage->setObjectName(QStringLiteral("backImage"));
    m_backImage->setContentMode(ContentMode::ScaleToFill);
    m_backImage->setUserInteractionEnabled(true);
    // The picture is fetched by address into this view, with an empty third argument.
    MobileData::sharedInstance().imageCacheWithURL(data.buildingDetailBackImage(), m_backImage, QString());

    auto *panel = new View(QRect(0, H - 304, W - 20, 160), m_backImage);
    panel->setObjectName(QStringLiteral("homePanel"));
    // White at 80 % opacity (alpha 204).
    panel->setBackgroundColor(QColor(255, 255, 255, int(0.8 * 255)));

    // Commission: a grey "¥" before the amount, the icon after it.
    Label *yuan = makeHomeLabel(QRectF(5, 10, 110, 20), panel, QStringLiteral("commissionSign"), 13, QColor(91, 91, 91),
                            QStringLiteral("¥ "));
    // The sign is measured so the amount starts right after it and shrinks by the same width,
    // keeping both inside 110 points.
    const qreal signWidth = Label::textSize(yuan->text(), yuan->font(), QSizeF(0, 20), LineBreakMode::Clip).width();
    Label *commission = makeHomeLabel(QRectF(5 + signWidth, 10, 110 - signWidth, 20), panel,
                                  QStringLiteral("commissionLabel"), 15, kHomeOrange, text("ratio"));
    // The icon goes 15 points past the measured texts, never past x 130. Example: 60 points of
    // text put it at 5 + 60 + 15 = 80.
    const qreal textWidth = signWidth
        + Label::textSize(commission->text(), commission->font(), QSizeF(0, 20), LineBreakMode::Clip).width();
    auto *yong = new ImageView(QRectF(5 + std::min<qreal>(textWidth, 110) + 15, 12.5, 16, 16).toRect(), panel);
    yong->setObjectName(QStringLiteral("commissionIcon"));
    yong->setImageNamed(QStringLiteral("ico_yong.png"));

    // Button frames count from the screen width: on a 320-point screen they start at 140 and 220,
    // and the second ends 10 points inside the W − 20 panel.
    Button *recommend = makeButton(QRect(W - 180, 10, 70, 20), panel, QStringLiteral("recommendNowButton"),
                                   QStringLiteral("马上推荐"), QColor(255, 84, 41));
    connect(recommend, &Button::clicked, this, &DetailHomeView::gotoRecommendPage);
    Button *order = makeButton(QRect(W - 100, 10, 70, 20), panel, QStringLiteral("orderNowButton"),
                               QStringLiteral("预约看房"), QColor(0, 185, 62));
    connect(order, &Button::clicked, this, &DetailHomeView::orderNowPress);

    // The inner view runs from y 30 to 150 inside the 160-point panel.
    auto *inner = new View(QRect(5, 30, W - 10, 120), panel);
    inner->setBackgroundColor(Qt::transparent);

    // Name, cut at 320 points, and the district after its measured end.
    Label *name = makeHomeLabel(QRectF(5, 0, 0, 40), inner, QStringLiteral("nameLabel"), 18, kHomeGreen, text("name"));
    // The name's measured width is rounded up and capped at 320, and the district follows 5 points
    // later. Example: 96.3 measured gives 97, so the district starts at x 107.
    const qreal nameWidth =
        std::min<qreal>(320, std::ceil(Label::textSize(name->text(), name->font(), QSizeF(0, 40), LineBreakMode::Clip).width()));
    name->setGeometry(QRectF(5, 0, nameWidth, 40).toRect());
    makeHomeLabel(QRectF(5 + nameWidth + 5, 0, 100, 40), inner, QStringLiteral("areaLabel"), 14, kHomeGreen,
              QStringLiteral("[%1]").arg(text("area")));

    const QString discount = text("discount");
    auto *hui = new ImageView(QRectF(5, 32.5, 13, 13).toRect(), inner);
    hui->setObjectName(QStringLiteral("discountIcon"));
    hui->setImageNamed(QStringLiteral("ico_hui.png"));
    // The icon is hidden without a discount, while the discount label is still made with empty
    // text.
    hui->setVisible(!discount.isEmpty());
    makeHomeLabel(QRectF(23, 30, 100, 20), inner, QStringLiteral("discountLabel"), 11, kHomeOrange, discount);

    // Right-aligned, ending at W − 120, where the price label begins.
    Label *priceTitle = makeHomeLabel(QRectF(W - 170, 30, 50, 20), inner, QStringLiteral("priceTitle"), 14,
                                  QColor(0, 184, 49), QStringLiteral("均价："));
    priceTitle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    makeHomeLabel(QRectF(W - 120, 30, 100, 20), inner, QStringLiteral("priceLabel"), 18, QColor(0, 184, 49),
              QStringLiteral("%1/㎡").arg(text("price")));

    // A 1-point divider in black at 15 % opacity.
    auto *rule = new View(QRect(5, 55, W - 20, 1), inner);
    rule->setBackgroundColor(QColor(0, 0, 0, int(0.15 * 255)));

    const QString endTime = text("discountEndTime");
    Label *end = makeHomeLabel(QRectF(10, 65, 90, 15), inner, QStringLiteral("discountEndLabel"), 11, Qt::black, endTime);
    // Two lines are allowed inside a 15-point height.
    end->setNumberOfLines(2);
    Label *endCaption = makeHomeLabel(QRectF(10, 78, 90, 15), inner, QStringLiteral("discountEndCaption"), 11, Qt::black,
                                  QStringLiteral("距优惠结束时间"));
    // Only the caption depends on the end time; the end-time label stays visible even when empty.
    endCaption->setVisible(!endTime.isEmpty());

    // The unit is added even when the value is empty, so a missing count shows only "次" or "人".
    Label *recommended = makeHomeLabel(QRectF(145, 65, 40, 15), inner, QStringLiteral("recommendedNumLabel"), 11,
                                   Qt::black, QStringLiteral("%1次").arg(text("recommendedNum")));
    recommended->setTextAlignment(Qt::AlignCenter);
    makeHomeLabel(QRectF(145, 78, 50, 15), inner, QString(), 11, Qt::black, QStringLiteral("成功推荐"));
    Label *bespoke = makeHomeLabel(QRectF(240, 65, 40, 15), inner, QStringLiteral("bespeakNumLabel"), 11, Qt::black,
                               QStringLiteral("%1人").arg(text("bespeakNum")));
    bespoke->setTextAlignment(Qt::AlignCenter);
    makeHomeLabel(QRectF(240, 78, 50, 15), inner, QString(), 11, Qt::black, QStringLiteral("已预约"));
}

DetailHomeView::~DetailHomeView() = default;

void DetailHomeView::setDelegate(DetailHomeViewDelegate *delegate)
{
    m_delegate = delegate;
}

void DetailHomeView::gotoRecommendPage()
{
    // If the delegate is unset or gone, get() is null and the press is ignored.
    if (DetailHomeViewDelegate *d = m_delegate.get())
        d->recommendNowPress();
}

void DetailHomeView::orderNowPress()
{
    if (DetailHomeViewDelegate *d = m_delegate.get())
        d->orderNowPress();
}
