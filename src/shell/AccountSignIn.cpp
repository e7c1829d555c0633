/*
 * Turns a sign-in answer's record into the shared MobileData state and the persisted user
 * defaults. Each store advances the account generation, then blanks the token and phone and
 * refills them from the record. It derives the account type through one of the apply helpers and
 * then writes the chosen keys to the user defaults. Those defaults are read back from MobileData
 * after it is set, so they match the shared state. hasUsableIdentifier is the check that decides
 * whether a record is worth storing.
 */
#include "shell/AccountSignIn.h"

#include "shell/AccountChange.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MobileData.h"

bool AccountSignIn::hasUsableIdentifier(const QJsonObject &record)
{
    return isUsableIdentifier(JsonReader::text(record, QStringLiteral("id")));
}

bool AccountSignIn::isUsableIdentifier(const QString &identifier)
{
    // Empty is rejected here, before MobileData::isSendableValue sees it.
    return !identifier.isEmpty() && MobileData::isSendableValue(identifier);
}

void AccountSignIn::applyBrokerKind(const QJsonObject &record)
{
    const QString kind = JsonReader::text(record, QStringLiteral("brokerType"));
    MobileData &data = MobileData::sharedInstance();
    // The comparison is on the text form, so a JSON number 0 matches "0" as well. Any other value
    // keeps the broker type already held, including one left by an earlier account.
    if (kind == QLatin1String("0"))
        data.setBrokerType(MaxAccountType::Broker);
    else if (kind == QLatin1String("1"))
        data.setBrokerType(MaxAccountType::SecondBroker);
}

void AccountSignIn::applyOrganizationKind(const QJsonObject &record)
{
    const QString kind = JsonReader::text(record, QStringLiteral("orgType"));
    MobileData &data = MobileData::sharedInstance();
    // Here "1" maps to Organization and "0" to SubOrganization, the reverse digit order of
    // applyBrokerKind.
    if (kind == QLatin1String("1"))
        data.setBrokerType(MaxAccountType::Organization);
    else if (kind == QLatin1String("0"))
        data.setBrokerType(MaxAccountType::SubOrganization);
}

void AccountSignIn::storeBroker(const QJsonObject &record)
{
    AccountChange::advanceGeneration();
    MobileData &data = MobileData::sharedInstance();
    // The token and phone are blanked, then set from the record. A missing "id" or "mphone" reads
    // as the empty text, so the previous account's values do not remain.
    data.setUserToken(QStringLiteral(""));
    data.setTelNum(QStringLiteral(""));
    data.setUserToken(JsonReader::text(record, QStringLiteral("id")));
    data.setTelNum(JsonReader::text(record, QStringLiteral("mphone")));
    applyBrokerKind(record);
    // These are written from MobileData after the setters run, so the defaults hold exactly the
    // shared state, including the broker type chosen or kept by applyBrokerKind.
    MaxCommonHelper::userDefaults_setObjectWithObject(data.telNum(), QStringLiteral("mPhone"));
    MaxCommonHelper::userDefaults_setObjectWithObject(data.userToken(), QStringLiteral("uuid"));
    MaxCommonHelper::userDefaults_setObjectWithObject(data.brokerType(), QStringLiteral("brokerType"));
}

void AccountSignIn::storeOrganization(const QJsonObject &record)
{
    AccountChange::advanceGeneration();
    MobileData &data = MobileData::sharedInstance();
    data.setUserToken(QStringLiteral(""));
    data.setTelNum(QStringLiteral(""));
    data.setUserToken(JsonReader::text(record, QStringLiteral("id")));
    // Every member is copied, and null members become invalid variants through
    // JsonReader::toVariant.
    QVariantMap info;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it)
        info.insert(it.key(), JsonReader::toVariant(it.value()));
    data.setOrganizationInfo(info);
    applyOrganizationKind(record);
    MaxCommonHelper::userDefaults_setObjectWithObject(data.userToken(), QStringLiteral("uuid"));
    // No "mPhone" is written, so a phone default stored by an earlier broker sign-in stays as it
    // was.
    MaxCommonHelper::userDefaults_setObjectWithObject(data.brokerType(), QStringLiteral("brokerType"));
}
