#include "AccountHandlers.h"

#include "DataStore.h"
#include "RouteTable.h"

#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>

#include <functional>

namespace {

const QString kApi = QStringLiteral("/broker");

bool isPhone(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^1\\d{10}$"));
    return re.match(text).hasMatch();
}

QString s(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toVariant().toString();
}

} // namespace

AccountHandlers::AccountHandlers(DataStore &store)
    : m_store(store)
{
}

void AccountHandlers::registerRoutes(RouteTable &routes)
{
    using std::bind_front;
    const auto skip = RouteTable::AccountCheck::Skip;
    routes.add(kApi + "/rest/broker/addGuest", bind_front(&AccountHandlers::addGuest, this), skip);
    routes.add(kApi + "/rest/broker/login1", bind_front(&AccountHandlers::brokerLogin, this), skip);
    routes.add(kApi + "/rest/org/login", bind_front(&AccountHandlers::orgLogin, this), skip);
    routes.add(kApi + "/rest/broker/updateBroker", bind_front(&AccountHandlers::updateBroker, this));
    routes.add(kApi + "/rest/broker/updatePassword", bind_front(&AccountHandlers::updatePassword, this));
    routes.add(kApi + "/rest/broker/updateBrokerPic", bind_front(&AccountHandlers::updateBrokerPic, this));
    routes.add(kApi + "/rest/broker/brokerRealInfo", bind_front(&AccountHandlers::brokerRealInfo, this));
    routes.add(kApi + "/rest/broker/upload", bind_front(&AccountHandlers::upload, this));
    routes.add(kApi + "/rest/broker/getBrokerInfo", bind_front(&AccountHandlers::getBrokerInfo, this));
    routes.add(kApi + "/rest/broker/addBroker", bind_front(&AccountHandlers::addBroker, this));
    routes.add(kApi + "/rest/sms/getSmsCode/{phone}", bind_front(&AccountHandlers::getSmsCode, this));
    routes.add(kApi + "/rest/sms/checkSmsCode/{phone}/{code}", bind_front(&AccountHandlers::checkSmsCode, this));
    routes.add(kApi + "/rest/broker/forgetPassword", bind_front(&AccountHandlers::forgetPassword, this));
    routes.add(kApi + "/rest/broker/qqbind", bind_front(&AccountHandlers::qqBind, this));
    routes.add(kApi + "/rest/broker/checkIsBind", bind_front(&AccountHandlers::checkIsBind, this));
    routes.add(kApi + "/rest/broker/deleteDeviceNum", bind_front(&AccountHandlers::deleteDeviceNum, this));
    routes.add(kApi + "/rest/broker/agreedRule", bind_front(&AccountHandlers::agreedRule, this));
    // Offered by the client but never sent; answered plainly.
    for (const char *path : {"/rest/broker/givemebrokerage", "/rest/broker/addChildOrg",
                             "/rest/broker/getOrgBrokerInfo", "/rest/broker/myTeam", "/rest/broker/isDisabled"})
        routes.add(kApi + QLatin1String(path), bind_front(&AccountHandlers::unusedForm, this));
}

QJsonObject AccountHandlers::brokerLoginRecord(const QJsonObject &b)
{
    return QJsonObject{
        {QStringLiteral("id"), s(b, "id")},
        {QStringLiteral("mphone"), s(b, "mphone")},
        {QStringLiteral("brokerType"), s(b, "brokerType")},
        {QStringLiteral("isAgreed"), b.value(QStringLiteral("isAgreed")).toInt()},
        {QStringLiteral("approveState"), s(b, "approveState")},
    };
}

ApiReply AccountHandlers::addGuest(const ApiRequest &r)
{
    return ApiReply::ok(m_store.addGuest(r.param(QStringLiteral("iosDevice"))));
}

ApiReply AccountHandlers::brokerLogin(const ApiRequest &r)
{
    const QString user = r.param(QStringLiteral("userName")).trimmed();
    const QString password = r.param(QStringLiteral("password"));
    if (user.isEmpty() || password.isEmpty())
        return ApiReply::refuse(QStringLiteral("账号和密码不能为空"));
    QJsonObject *b = m_store.brokerByPhone(user);
    if (!b)
        b = m_store.broker(user);
    if (!b || s(*b, "password") != password)
        return ApiReply::refuse(QStringLiteral("账号或密码错误"));
    m_store.registerDevice(s(*b, "id"), r.param(QStringLiteral("device")));
    return ApiReply::ok(brokerLoginRecord(*b), QStringLiteral("登录成功"));
}

ApiReply AccountHandlers::orgLogin(const ApiRequest &r)
{
    const QString user = r.param(QStringLiteral("userName")).trimmed();
    const QString password = r.param(QStringLiteral("password"));
    if (user.isEmpty() || password.isEmpty())
        return ApiReply::refuse(QStringLiteral("账号和密码不能为空"));
    QJsonObject *o = m_store.orgByLogin(user);
    if (!o)
        o = m_store.org(user);
    if (!o || s(*o, "password") != password)
        return ApiReply::refuse(QStringLiteral("账号或密码错误"));
    m_store.registerDevice(s(*o, "id"), r.param(QStringLiteral("device")));
    QJsonObject record;
    for (const char *key : {"id", "orgType", "companyLogo", "orgFullName", "orgCode", "businessLicense",
                            "bankName", "bankNo", "legalName", "agentName"})
        record.insert(QLatin1String(key), s(*o, key));
    record.insert(QStringLiteral("companyLogo"), r.absolute(s(*o, "companyLogo")));
    record.insert(QStringLiteral("isAgreed"), o->value(QStringLiteral("isAgreed")).toInt());
    if (!s(*o, "spOrgID").isEmpty())
        record.insert(QStringLiteral("spOrgID"), s(*o, "spOrgID"));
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
    if (name.size() > 20)
        return ApiReply::refuse(QStringLiteral("昵称不能超过20个字"));
    b->insert(QStringLiteral("screenName"), name);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("昵称修改成功"));
}

ApiReply AccountHandlers::updatePassword(const ApiRequest &r)
{
    const QString missing = r.firstMissing({QStringLiteral("username"), QStringLiteral("oldpassword"),
                                            QStringLiteral("newpassword")});
    if (!missing.isEmpty())
        return ApiReply::missing(missing);
    QJsonObject *b = m_store.brokerByPhone(r.param(QStringLiteral("username")));
    if (!b)
        return ApiReply::refuse(QStringLiteral("该手机号未注册"));
    if (s(*b, "password") != r.param(QStringLiteral("oldpassword")))
        return ApiReply::refuse(QStringLiteral("原密码错误"));
    const QString password = r.param(QStringLiteral("newpassword"));
    if (password.size() < 6)
        return ApiReply::refuse(QStringLiteral("新密码至少6位"));
    b->insert(QStringLiteral("password"), password);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("密码修改成功"));
}

QString AccountHandlers::checkPicture(const ApiRequest &r)
{
    const MultipartForm::Part *part = r.upload();
    if (!part || part->data.isEmpty())
        return QStringLiteral("请选择要上传的图片");
    if (QImage::fromData(part->data).isNull())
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
    const QString path = m_store.storeUpload(QStringLiteral("head"), id, r.upload()->data);
    b->insert(QStringLiteral("photosrc"), path);
    return ApiReply::ok(QJsonObject{{QStringLiteral("uname"), r.absolute(path)}}, QStringLiteral("头像上传成功"));
}

ApiReply AccountHandlers::upload(const ApiRequest &r)
{
    const QString refusal = checkPicture(r);
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    const QString path = m_store.storeUpload(QStringLiteral("idcard"), QStringLiteral("idcard"), r.upload()->data);
    return ApiReply::ok(QJsonObject{{QStringLiteral("uname"), r.absolute(path)}}, QStringLiteral("上传成功"));
}

ApiReply AccountHandlers::brokerRealInfo(const ApiRequest &r)
{
    QJsonObject *b = m_store.broker(r.param(QStringLiteral("brokerId")));
    if (!b)
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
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
    static const QRegularExpression idCard(QStringLiteral("^\\d{17}[\\dXx]$"));
    if (!idCard.match(r.param(QStringLiteral("idCardNum"))).hasMatch())
        return ApiReply::refuse(QStringLiteral("身份证号码格式不正确"));
    if (s(*b, "approveState") == QLatin1String("2"))
        return ApiReply::refuse(QStringLiteral("您已通过实名认证"));
    QJsonObject application;
    for (const char *key : {"name", "bankNo", "bankName", "idcardImg", "idcardNegImg", "idCardNum", "gender",
                            "agentQQ", "agentWeiXin", "agentProfession", "agentEmail"})
        application.insert(QLatin1String(key), r.param(QLatin1String(key)));
    application.insert(QStringLiteral("submitTime"), DataStore::nowText());
    b->insert(QStringLiteral("realInfo"), application);
    b->insert(QStringLiteral("approveState"), QStringLiteral("1"));
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("提交成功"));
}

ApiReply AccountHandlers::getBrokerInfo(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    QJsonObject *b = m_store.broker(id);
    if (!b)
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    const QStringList ids{id};
    const QJsonArray brokerageNum{
        m_store.commissionSum(ids, {QStringLiteral("30")}),
        m_store.commissionSum(ids, {QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60")}),
        m_store.commissionSum(ids, {QStringLiteral("100")}),
    };
    int important = 0;
    for (const QJsonObject *c : m_store.customersOf(id))
        important += s(*c, "isVip") == QLatin1String("0") ? 1 : 0;
    const QJsonArray userNum{
        m_store.relationCount(id, {QStringLiteral("10"), QStringLiteral("30")}),
        m_store.relationCount(id, {QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("50")}),
        important,
        m_store.relationCount(id, {QStringLiteral("60"), QStringLiteral("70")}),
        m_store.relationCount(id, {QStringLiteral("100")}),
    };
    QJsonObject info{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), s(*b, "name")},
        {QStringLiteral("mphone"), s(*b, "mphone")},
        {QStringLiteral("integral"), m_store.pointsTotal(id)},
        {QStringLiteral("screenName"), s(*b, "screenName")},
        {QStringLiteral("approveState"), s(*b, "approveState")},
        {QStringLiteral("photosrc"), r.absolute(s(*b, "photosrc"))},
        {QStringLiteral("ranking"), b->value(QStringLiteral("ranking")).isNull() ? QJsonValue() : QJsonValue(s(*b, "ranking"))},
        {QStringLiteral("level"), b->value(QStringLiteral("level")).isNull() ? QJsonValue() : QJsonValue(s(*b, "level"))},
        {QStringLiteral("brokerageNum"), brokerageNum},
        {QStringLiteral("userNum"), userNum},
    };
    return ApiReply::ok(info);
}

ApiReply AccountHandlers::addBroker(const ApiRequest &r)
{
    const QString phone = r.param(QStringLiteral("clientPhone")).trimmed();
    const QString password = r.param(QStringLiteral("password"));
    const QString nickname = r.param(QStringLiteral("clientName")).trimmed();
    if (phone.isEmpty())
        return ApiReply::refuse(QStringLiteral("手机号码不能为空"));
    if (!isPhone(phone))
        return ApiReply::refuse(QStringLiteral("手机号码格式不正确"));
    if (password.size() < 6)
        return ApiReply::refuse(QStringLiteral("密码至少6位"));
    if (m_store.brokerByPhone(phone))
        return ApiReply::refuse(QStringLiteral("该手机号已注册"));
    if (!m_store.takeVerifiedPhone(phone))
        return ApiReply::refuse(QStringLiteral("请先验证手机号码"));
    const QString recommender = r.param(QStringLiteral("recommendid"));
    if (!recommender.isEmpty() && !m_store.broker(recommender) && !m_store.brokerByPhone(recommender))
        return ApiReply::refuse(QStringLiteral("推荐人不存在"));

    const QString id = DataStore::nextId(m_store.brokers, 10090);
    m_store.brokers.append(QJsonObject{
        {QStringLiteral("id"), id}, {QStringLiteral("name"), QString()}, {QStringLiteral("mphone"), phone},
        {QStringLiteral("password"), password},
        {QStringLiteral("screenName"), nickname.isEmpty() ? phone.right(4) : nickname},
        {QStringLiteral("photosrc"), QString()}, {QStringLiteral("approveState"), QStringLiteral("0")},
        {QStringLiteral("brokerType"), r.param(QStringLiteral("brokerType")) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("isAgreed"), 1}, {QStringLiteral("ranking"), QJsonValue()}, {QStringLiteral("level"), QJsonValue()},
        {QStringLiteral("mqq"), r.param(QStringLiteral("mqq"))}, {QStringLiteral("storeId"), QString()},
        {QStringLiteral("wx"), QString()}, {QStringLiteral("qq"), QString()}, {QStringLiteral("email"), QString()},
        {QStringLiteral("recommendid"), recommender},
    });
    m_store.registerDevice(id, r.param(QStringLiteral("iosDevice")));
    m_store.points.append(QJsonObject{
        {QStringLiteral("id"), DataStore::nextId(m_store.points, 9001)}, {QStringLiteral("brokerId"), id},
        {QStringLiteral("integral"), m_store.texts.value(QStringLiteral("registerIntegral")).toInt(200)},
        {QStringLiteral("sourceId"), QString()}, {QStringLiteral("sourceType"), QStringLiteral("1")},
        {QStringLiteral("createTime"), DataStore::nowText()},
    });
    return ApiReply::ok(id, QStringLiteral("注册成功"));
}

ApiReply AccountHandlers::getSmsCode(const ApiRequest &r)
{
    const QString phone = r.arg(0).trimmed();
    if (!isPhone(phone))
        return ApiReply::refuse(QStringLiteral("手机号码格式不正确"));
    QString refusal;
    if (m_store.issueSmsCode(phone, &refusal).isEmpty())
        return ApiReply::refuse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("验证码已发送"));
}

ApiReply AccountHandlers::checkSmsCode(const ApiRequest &r)
{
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
    if (password.size() < 6)
        return ApiReply::refuse(QStringLiteral("新密码至少6位"));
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
    if (s(*b, "password") != r.param(QStringLiteral("password")))
        return ApiReply::refuse(QStringLiteral("密码错误"));
    // One QQ account binds one broker.
    for (QJsonObject &other : m_store.brokers) {
        if (s(other, "mqq") == token)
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
    QJsonObject *b = m_store.find(m_store.brokers, token, QStringLiteral("mqq"));
    if (!b)
        return ApiReply::refuse(QStringLiteral("未绑定"));
    return ApiReply::ok(brokerLoginRecord(*b));
}

ApiReply AccountHandlers::deleteDeviceNum(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("userId"));
    const bool org = r.param(QStringLiteral("isOrg")) == QLatin1String("1");
    const bool known = org ? m_store.org(id) != nullptr : m_store.broker(id) != nullptr;
    if (!known)
        return ApiReply::refuse(QStringLiteral("用户不存在"));
    m_store.removeDevices(id);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("退出成功"));
}

ApiReply AccountHandlers::agreedRule(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    QJsonObject *account = r.param(QStringLiteral("type")) == QLatin1String("1") ? m_store.org(id) : m_store.broker(id);
    if (!account)
        return ApiReply::refuse(QStringLiteral("用户不存在"));
    account->insert(QStringLiteral("isAgreed"), 1);
    return ApiReply::ok();
}

ApiReply AccountHandlers::unusedForm(const ApiRequest &)
{
    return ApiReply::ok();
}
