#pragma once

#include <QJsonObject>

// What a sign-in writes into the global state and the user defaults. The
// password sign-in, the bound QQ sign-in and the QQ phone binding share it.
class AccountSignIn
{
public:
    // The record's identifier ("id") is one the client can keep and send
    // back. A sign-in answer without one is a failed answer: nothing of it
    // is stored.
    static bool hasUsableIdentifier(const QJsonObject &record);
    static bool isUsableIdentifier(const QString &identifier);

    // Account type from an individual's record: "brokerType" "0" gives "0",
    // "1" gives "3"; any other value leaves the account type unchanged.
    static void applyBrokerKind(const QJsonObject &record);
    // Account type from an organisation's record: "orgType" (text or
    // number) 1 gives "1", 0 gives "2"; any other value leaves it unchanged.
    static void applyOrganizationKind(const QJsonObject &record);

    // Both store a change of account and so advance the account's
    // generation (AccountChange::generation()).
    //
    // An individual broker: identifier ("id") and phone ("mphone") (absent
    // or null read as the empty text), the account type by applyBrokerKind,
    // and the user defaults "mPhone", "uuid" and "brokerType".
    static void storeBroker(const QJsonObject &record);
    // An organisation: the identifier, the whole record as the organisation
    // information, the account type by applyOrganizationKind, and the user
    // defaults "uuid" and "brokerType". The phone stays empty and "mPhone"
    // is left alone.
    static void storeOrganization(const QJsonObject &record);
};
