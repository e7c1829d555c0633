/*
 * Answers the development server's account requests. Each handler reads its parameters from an
 * ApiRequest, looks up broker or organisation records kept as QJsonObjects in the shared store
 * (m_store), and returns an ApiReply envelope whose "value" carries the message for the user.
 * Handlers change records in place through pointers into the store's lists. brokerLogin and
 * orgLogin share signIn, and the two upload handlers share checkPicture. addBroker and
 * forgetPassword both need the phone to pass takeVerifiedPhone, which each calls only after its
 * other checks.
 */
#include "AccountHandlers.h"

#include "BoundedNumber.h"
#include "DataStore.h"
#include "JsonFields.h"
#include "OrgFigures.h"
#include "OrganizationHandlers.h"
#include "RouteTable.h"
#include "ServerClock.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QRegularExpression>

void AccountHandlers::registerRoutes(RouteTable &routes)
{
    // Skip marks the three routes a caller reaches before it holds an account: guest creation and
    // the two sign-ins. Every other path here goes through the route table's account check.
    const auto skip = RouteTable::AccountCheck::Skip;
    add(routes, "/rest/broker/addGuest", &AccountHandlers::addGuest, skip);
    add(routes, "/rest/broker/login1", &AccountHandlers::brokerLogin, skip);
    add(routes, "/rest/org/login", &AccountHandlers::orgLogin, skip);
    add(routes, "/rest/broker/updateBroker", &AccountHandlers::updateBroker);
    add(routes, "/rest/broker/updatePassword", &AccountHandlers::updatePassword);
    add(routes, "/rest/broker/updateBrokerPic", &AccountHandlers::updateBrokerPic);
    add(routes, "/rest/broker/brokerRealInfo", &AccountHandlers::brokerRealInfo);
    add(routes, "/rest/broker/upload", &AccountHandlers::upload);
    add(routes, "/rest/broker/getBrokerInfo", &AccountHandlers::getBrokerInfo);
    add(routes, "/rest/broker/addBroker", &AccountHandlers::addBroker);
    // The braced segments of these two paths reach the handlers as r.arg(0) and r.arg(1).
    add(routes, "/rest/sms/getSmsCode/{phone}", &AccountHandlers::getSmsCode);
    add(routes, "/rest/sms/checkSmsCode/{phone}/{code}", &AccountHandlers::checkSmsCode);
    add(routes, "/rest/broker/forgetPassword", &AccountHandlers::forgetPassword);
    add(routes, "/rest/broker/qqbind", &AccountHandlers::qqBind);
    add(routes, "/rest/broker/checkIsBind", &AccountHandlers::checkIsBind);
    add(routes, "/rest/broker/deleteDeviceNum", &AccountHandlers::deleteDeviceNum);
    add(routes, "/rest/broker/agreedRule", &AccountHandlers::agreedRule);
    // Offered by the client but never sent; answered plainly.
    for (const char *path : {"/rest/broker/givemebrokerage", "/rest/broker/addChildOrg",
                             "/rest/broker/getOrgBrokerInfo", "/rest/broker/myTeam", "/rest/broker/isDisabled"})
        add(routes, path, &AccountHandlers::unusedForm);
}

// Picks four fields and adds isAgreed as a number. The password is never copied into this record,
// which the login and QQ handlers send back.
QJsonObject AccountHandlers::brokerLoginRecord(const QJsonObject &b)
{
    QJsonObject record = JsonFields::pick(b, {"id", "mphone", "brokerType", "approveState"});
    record.insert(QStringLiteral("isAgreed"), JsonFields::number(b, "isAgreed"));
    return record;
}

ApiReply AccountHandlers::addGuest(const ApiRequest &r)
{
    return ApiReply::ok(m_store.addGuest(r.param(QStringLiteral("iosDevice"))));
}

// The caller must pass a non-null refusal; it is written only on failure. The user name is
// trimmed, the password is compared exactly as sent. A device is registered only after a match.
QJsonObject *AccountHandlers::signIn(const ApiRequest &r, QList<QJsonObject> &accounts, const QString &nameKey,
                                     ApiReply *refusal)
{
    const QString user = r.param(QStringLiteral("userName")).trimmed();
    const QString password = r.param(QStringLiteral("password"));
    if (user.isEmpty() || password.isEmpty()) {
        *refusal = ApiReply::refuse(QStringLiteral("账号和密码不能为空"));
        return nullptr;
    }
    // A name that matches no `nameKey` is tried again as an id. For example, a broker can sign in
    // with either the mphone value or the id.
    QJsonObject *account = m_store.find(accounts, user, nameKey);
    if (!account)
        account = m_store.find(accounts, user);
    if (!account || JsonFields::text(*account, "password") != password) {
        *refusal = ApiReply::refuse(QStringLiteral("账号或密码错误"));
        return nullptr;
    }
    m_store.registerDevice(JsonFields::text(*account, "id"), r.param(QStringLiteral("device")));
    return account;
}

ApiReply AccountHandlers::brokerLogin(const ApiRequest &r)
{
    // Stays default-constructed unless signIn fails and fills it.
    ApiReply refusal;
    const QJsonObject *b = signIn(r, m_store.brokers, QStringLiteral("mphone"), &refusal);
    if (!b)
        return refusal;
    return ApiReply::ok(brokerLoginRecord(*b), QStringLiteral("登录成功"));
}

ApiReply AccountHandlers::orgLogin(const ApiRequest &r)
{
    ApiReply refusal;
    const QJsonObject *o = signIn(r, m_store.orgs, QStringLiteral("loginName"), &refusal);
    if (!o)
        return refusal;
    // Builds on the organisation details answer. spOrgID is added only when non-empty, so the key
    // is absent otherwise rather than empty.
    QJsonObject record = OrganizationHandlers::details(*o, r);
    record.insert(QStringLiteral("orgType"), JsonFields::text(*o, "orgType"));
    record.insert(QStringLiteral("isAgreed"), JsonFields::number(*o, "isAgreed"));
    if (!JsonFields::text(*o, "spOrgID").isEmpty())
        record.insert(QStringLiteral("spOrgID"), JsonFields::text(*o, "spOrgID"));
    return ApiReply::ok(record, QStringLiteral("登录成功"));
}

ApiReply AccountHandlers::updateBroker(const ApiRequest &r)
{
    QJsonObject *b = m_store.broker(r.param(QStringLiteral("id")));
    if (!b)
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    const QString name = r.param(QStringLiteral("name")).trimmed();
    if (name.isEmpty())
        return ApiReply::refuse(QStringLiteral("昵称不能为空"));
    // QString::size counts UTF-16 code units: 20 Chinese characters pass, but a character outside
    // the Basic Multilingual Plane counts as two.
    if (name.size() > 20)
        return ApiReply::refuse(QStringLiteral("昵称不能超过20个字"));
    b->insert(QStringLiteral("screenName"), name);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("昵称修改成功"));
}

ApiReply AccountHandlers::updatePassword(const ApiRequest &r)
{
    // firstMissing gives the first of these names that is missing or empty, in the order listed.
    // "username" is then looked up as a phone number.
    const QString missing = r.firstMissing({QStringLiteral("username"), QStringLiteral("oldpassword"),
                                            QStringLiteral("newpassword")});
    if (!missing.isEmpty())
        return ApiReply::missing(missing);
    QJsonObject *b = m_store.brokerByPhone(r.param(QStringLiteral("username")));
    if (!b)
        return ApiReply::refuse(QStringLiteral("该手机号未注册"));
    // Empty text from changePassword is taken as success; anything else is sent back as the
    // refusal message.
    const QString refusal =
        changePassword(*b, r.param(QStringLiteral("oldpassword")), r.param(QStringLiteral("newpassword")));
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("密码修改成功"));
}

// The checks run from cheapest to dearest: presence, byte size, then header dimensions, and only
// then a full decode. For example, a 5 MB file is refused with "图片不能超过4MB", since 4194304 /
// 1048576 = 4. A 5000 × 100 picture is refused before any pixel is decoded.
QString AccountHandlers::checkPicture(const ApiRequest &r)
{
    const MultipartForm::Part *part = r.upload();
    if (!part || part->data.isEmpty())
        return QStringLiteral("请选择要上传的图片");
    // Size and dimensions are checked before anything is decoded or kept.
    if (part->data.size() > kMaxUploadBytes)
        return QStringLiteral("图片不能超过%1MB").arg(kMaxUploadBytes / (1024 * 1024));
    QBuffer buffer;
    buffer.setData(part->data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // QImageReader::size reads only the header. A format that cannot report its size gives an
    // invalid QSize and is refused as a bad format.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return QStringLiteral("图片格式不正确");
    if (size.width() > kMaxUploadSide || size.height() > kMaxUploadSide)
        return QStringLiteral("图片尺寸过大");
    // The full decode catches data whose header is readable but whose pixels are not.
    if (reader.read().isNull())
        return QStringLiteral("图片格式不正确");
    return {};
}

ApiReply AccountHandlers::updateBrokerPic(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    QJsonObject *b = m_store.broker(id);
    if (!b)
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    const QString refusal = checkPicture(r);
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    // The picture is stored under the broker's id. The record keeps the path as returned by the
    // store, while the reply sends r.absolute(path).
    const QString path = m_store.storeUpload(QStringLiteral("head"), id, r.upload()->data);
    b->insert(QStringLiteral("photosrc"), path);
    return ApiReply::ok(QJsonObject{{QStringLiteral("uname"), r.absolute(path)}}, QStringLiteral("头像上传成功"));
}

ApiReply AccountHandlers::upload(const ApiRequest &r)
{
    const QString refusal = checkPicture(r);
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    // Not tied to any account: every upload here goes under the same "idcard" name, and the client
    // gets the absolute path to submit later.
    const QString path = m_store.storeUpload(QStringLiteral("idcard"), QStringLiteral("idcard"), r.upload()->data);
    return ApiReply::ok(QJsonObject{{QStringLiteral("uname"), r.absolute(path)}}, QStringLiteral("上传成功"));
}

ApiReply AccountHandlers::brokerRealInfo(const ApiRequest &r)
{
    QJsonObject *b = m_store.broker(r.param(QStringLiteral("brokerId")));
    if (!b)
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    // The first missing name decides the message. Every name in this list has a label, so
    // labels.value never falls back to an empty text.
    const QStringList required = {QStringLiteral("name"), QStringLiteral("idCardNum"), QStringLiteral("bankNo"),
                                  QStringLiteral("bankName"), QStringLiteral("idcardImg"),
                                  QStringLiteral("idcardNegImg")};
    static const QHash<QString, QString> labels = {
        {QStringLiteral("name"), QStringLiteral("请填写真实姓名")},
        {QStringLiteral("idCardNum"), QStringLiteral("请填写身份证号码")},
        {QStringLiteral("bankNo"), QStringLiteral("请填写银行卡号")},
        {QStringLiteral("bankName"), QStringLiteral("请填写开户银行")},
        {QStringLiteral("idcardImg"), QStringLiteral("请上传身份证正面照片")},
        {QStringLiteral("idcardNegImg"), QStringLiteral("请上传身份证反面照片")},
    };
    const QString missing = r.firstMissing(required);
    if (!missing.isEmpty())
        return ApiReply::refuse(labels.value(missing));
    // Exactly 18 characters: 17 digits followed by a digit or X/x. For example,
    // "11010519491231002X" matches, while a 15-digit number does not.
    static const QRegularExpression idCard(QStringLiteral("^\\d{17}[\\dXx]$"));
    if (!idCard.match(r.param(QStringLiteral("idCardNum"))).hasMatch())
        return ApiReply::refuse(QStringLiteral("身份证号码格式不正确"));
    // Checked after the form is validated. Any other state, including "1", lets a new submission
    // replace the stored realInfo.
    if (JsonFields::text(*b, "approveState") == QLatin1String("2"))
        return ApiReply::refuse(QStringLiteral("您已通过实名认证"));
    QJsonObject application;
    for (const char *key : {"name", "bankNo", "bankName", "idcardImg", "idcardNegImg", "idCardNum", "gender",
                            "agentQQ", "agentWeiXin", "agentProfession", "agentEmail"})
        application.insert(QLatin1String(key), r.param(QLatin1String(key)));
    application.insert(QStringLiteral("submitTime"), ServerClock::nowText());
    b->insert(QStringLiteral("realInfo"), application);
    // Set together with realInfo, so a stored application always comes with state "1" until
    // something else changes it.
    b->insert(QStringLiteral("approveState"), QStringLiteral("1"));
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("提交成功"));
}

ApiReply AccountHandlers::getBrokerInfo(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    QJsonObject *b = m_store.broker(id);
    if (!b)
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    // Money totals arrive in cents and are converted by moneyNumber for each tab, in the tally's
    // order.
    const OrgFigures::Tally tally = OrgFigures(m_store).broker(id);
    QJsonArray brokerageNum;
    for (const qint64 cents : tally.tabCents)
        brokerageNum.append(BoundedNumber::moneyNumber(cents));
    // The same counts as the customer lists of those states show (a
    // customer with a project in one of the states), and the important ones.
    const auto &in = tally.customersInGroup;
    // The important count sits third, between groups 1 and 2. Indexing in[0]..in[3] needs at least
    // four groups in the tally.
    const QJsonArray userNum{int(in[0]), int(in[1]), int(tally.importantCustomers), int(in[2]), int(in[3])};
    // "ranking" and "level" stay JSON null only when stored as null. A missing key reads as
    // Undefined, not null, so it goes through JsonFields::text.
    QJsonObject info{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), JsonFields::text(*b, "name")},
        {QStringLiteral("mphone"), JsonFields::text(*b, "mphone")},
        {QStringLiteral("integral"), m_store.pointsTotal(id)},
        {QStringLiteral("screenName"), JsonFields::text(*b, "screenName")},
        {QStringLiteral("approveState"), JsonFields::text(*b, "approveState")},
        {QStringLiteral("photosrc"), r.absolute(JsonFields::text(*b, "photosrc"))},
        {QStringLiteral("ranking"), b->value(QStringLiteral("ranking")).isNull() ? QJsonValue() : QJsonValue(JsonFields::text(*b, "ranking"))},
        {QStringLiteral("level"), b->value(QStringLiteral("level")).isNull() ? QJsonValue() : QJsonValue(JsonFields::text(*b, "level"))},
        {QStringLiteral("brokerageNum"), brokerageNum},
        {QStringLiteral("userNum"), userNum},
    };
    return ApiReply::ok(info);
}

// Checks run in this order: phone and password via checkNewBroker, then the recommender, then
// phone verification.
ApiReply AccountHandlers::addBroker(const ApiRequest &r)
{
    const QString phone = r.param(QStringLiteral("clientPhone")).trimmed();
    const QString password = r.param(QStringLiteral("password"));
    const QString nickname = r.param(QStringLiteral("clientName")).trimmed();
    const QString refusal = checkNewBroker(phone, password);
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    const QString recommender = r.param(QStringLiteral("recommendid")).trimmed();
    // A recommender may be given either as a broker id or as a phone number; an empty one is
    // accepted.
    if (!recommender.isEmpty() && !m_store.broker(recommender) && !m_store.brokerByPhone(recommender))
        return ApiReply::refuse(QStringLiteral("推荐人不存在"));
    // Checked last: a refused registration keeps the verified phone.
    if (!m_store.takeVerifiedPhone(phone))
        return ApiReply::refuse(QStringLiteral("请先验证手机号码"));

    // Only the exact text "1" makes the second kind; any other value, including an empty one,
    // stores "0".
    const bool secondKind = r.param(QStringLiteral("brokerType")) == QLatin1String("1");
    const QString id = m_store.addBroker(
        QJsonObject{
            {QStringLiteral("mphone"), phone},
            {QStringLiteral("password"), password},
            {QStringLiteral("screenName"), nickname.isEmpty() ? phone.right(4) : nickname},
            {QStringLiteral("brokerType"), secondKind ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("mqq"), r.param(QStringLiteral("mqq"))},
            {QStringLiteral("recommendid"), recommender},
        },
        r.param(QStringLiteral("iosDevice")));
    // The registration bonus is read from the store's "registerIntegral" text, with 200 given as
    // BoundedNumber::integer's second argument. It is recorded under kind "1" for the new id.
    m_store.addPoints(id, BoundedNumber::integer(m_store.texts.value(QStringLiteral("registerIntegral")), 200),
                      QStringLiteral("1"), QString());
    return ApiReply::ok(id, QStringLiteral("注册成功"));
}

ApiReply AccountHandlers::getSmsCode(const ApiRequest &r)
{
    // The phone comes from the path segment, not from a form field.
    const QString phone = r.arg(0).trimmed();
    if (!isPhone(phone))
        return ApiReply::refuse(QStringLiteral("手机号码格式不正确"));
    QString refusal;
    // An empty code means the store refused; the store then fills in the reason.
    if (m_store.issueSmsCode(phone, &refusal).isEmpty())
        return ApiReply::refuse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("验证码已发送"));
}

ApiReply AccountHandlers::checkSmsCode(const ApiRequest &r)
{
    // objValue carries the outcome as 0 or 1 alongside "result", for a client that reads objValue.
    if (!m_store.checkSmsCode(r.arg(0).trimmed(), r.arg(1).trimmed()))
        return ApiReply::refuse(QStringLiteral("验证码错误"), 0);
    return ApiReply::ok(1, QStringLiteral("验证成功"));
}

ApiReply AccountHandlers::forgetPassword(const ApiRequest &r)
{
    const QString phone = r.param(QStringLiteral("username")).trimmed();
    const QString password = r.param(QStringLiteral("newpassword"));
    if (phone.isEmpty())
        return ApiReply::missing(QStringLiteral("username"));
    QJsonObject *b = m_store.brokerByPhone(phone);
    if (!b)
        return ApiReply::refuse(QStringLiteral("该手机号未注册"));
    // An empty new password has size 0 and is refused here. The check counts UTF-16 code units.
    if (password.size() < 6)
        return ApiReply::refuse(QStringLiteral("新密码至少6位"));
    // Consumed only after the account and password checks pass, so a refused reset keeps the
    // verification.
    if (!m_store.takeVerifiedPhone(phone))
        return ApiReply::refuse(QStringLiteral("请先验证手机号码"));
    b->insert(QStringLiteral("password"), password);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("密码已重置，请使用新密码登录"));
}

ApiReply AccountHandlers::qqBind(const ApiRequest &r)
{
    const QString token = r.param(QStringLiteral("mqq"));
    const QString phone = r.param(QStringLiteral("clientPhone")).trimmed();
    if (token.isEmpty())
        return ApiReply::refuse(QStringLiteral("QQ授权信息无效"));
    if (phone.isEmpty() || r.param(QStringLiteral("password")).isEmpty())
        return ApiReply::refuse(QStringLiteral("手机号码和密码不能为空"));
    QJsonObject *b = m_store.brokerByPhone(phone);
    if (!b)
        return ApiReply::refuse(QStringLiteral("该手机号未注册"));
    // Compared with the raw, untrimmed parameter, as in signIn.
    if (JsonFields::text(*b, "password") != r.param(QStringLiteral("password")))
        return ApiReply::refuse(QStringLiteral("密码错误"));
    // One QQ account binds one broker.
    for (QJsonObject &other : m_store.brokers) {
        if (JsonFields::text(other, "mqq") == token)
            other.insert(QStringLiteral("mqq"), QString());
    }
    b->insert(QStringLiteral("mqq"), token);
    return ApiReply::ok(brokerLoginRecord(*b), QStringLiteral("绑定成功"));
}

ApiReply AccountHandlers::checkIsBind(const ApiRequest &r)
{
    const QString token = r.param(QStringLiteral("mqq"));
    if (token.isEmpty())
        return ApiReply::refuse(QStringLiteral("QQ授权信息无效"), QJsonValue::Null).with(QStringLiteral("result"), 2);
    // Searches the brokers by their "mqq" field, not by id.
    QJsonObject *b = m_store.find(m_store.brokers, token, QStringLiteral("mqq"));
    if (!b)
        return ApiReply::refuse(QStringLiteral("未绑定"));
    return ApiReply::ok(brokerLoginRecord(*b));
}

ApiReply AccountHandlers::deleteDeviceNum(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("userId"));
    // Only the exact text "1" looks the id up among organisations; anything else looks among
    // brokers.
    const bool org = r.param(QStringLiteral("isOrg")) == QLatin1String("1");
    const bool known = org ? m_store.org(id) != nullptr : m_store.broker(id) != nullptr;
    if (!known)
        return ApiReply::refuse(QStringLiteral("用户不存在"));
    // Removes every device registered under the id, whichever kind of account it is.
    m_store.removeDevices(id);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("退出成功"));
}

ApiReply AccountHandlers::agreedRule(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    // Type "1" selects an organisation, any other type a broker.
    QJsonObject *account = r.param(QStringLiteral("type")) == QLatin1String("1") ? m_store.org(id) : m_store.broker(id);
    if (!account)
        return ApiReply::refuse(QStringLiteral("用户不存在"));
    // Stored as the number 1, which the login records read back through JsonFields::number.
    account->insert(QStringLiteral("isAgreed"), 1);
    return ApiReply::ok();
}

// Answers result 1 with a null objValue, whatever the request holds.
ApiReply AccountHandlers::unusedForm(const ApiRequest &)
{
    return ApiReply::ok();
}
