/*
 * Checks shared by the data handler groups: phone format, password change, new broker validation
 * and the broker-checked page of a path-paged list.
 */
#include "DataHandlerGroup.h"

#include "DataStore.h"
#include "JsonFields.h"

#include <QRegularExpression>

bool DataHandlerGroup::isPhone(const QString &text)
{
    // Exactly eleven digits with a leading 1; spaces, dashes or a country prefix make it fail.
    static const QRegularExpression re(QStringLiteral("^1\\d{10}$"));
    return re.match(text).hasMatch();
}

QString DataHandlerGroup::changePassword(QJsonObject &account, const QString &current, const QString &replacement)
{
    // The current password is compared as stored text, and the six-character minimum counts
    // QString characters.
    if (JsonFields::text(account, "password") != current)
        return QStringLiteral("原密码错误");
    if (replacement.size() < 6)
        return QStringLiteral("新密码至少6位");
    account.insert(QStringLiteral("password"), replacement);
    return {};
}

QString DataHandlerGroup::checkNewBroker(const QString &phone, const QString &password) const
{
    if (phone.isEmpty())
        return QStringLiteral("手机号码不能为空");
    if (!isPhone(phone))
        return QStringLiteral("手机号码格式不正确");
    if (password.size() < 6)
        return QStringLiteral("密码至少6位");
    if (m_store.brokerByPhone(phone))
        return QStringLiteral("该手机号已注册");
    return {};
}

std::optional<Paging::Request> DataHandlerGroup::brokerPage(const ApiRequest &r, const QString &brokerKey,
                                                            ApiReply *refusal) const
{
    // The broker is looked up only once the page is valid, so a bad page keeps the refusal that
    // pathPageOf wrote.
    const auto page = Paging::pathPageOf(r, 0, refusal);
    if (page && !m_store.broker(r.param(brokerKey))) {
        *refusal = ApiReply::refuse(QStringLiteral("经纪人不存在"));
        return std::nullopt;
    }
    return page;
}
