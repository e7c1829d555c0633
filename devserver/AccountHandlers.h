#pragma once

#include "DataHandlerGroup.h"

#include <QJsonObject>
#include <QList>

// Guests, sign-in, registration with SMS codes, password recovery and
// change, profile edits, head picture and ID-card uploads, real-name
// submission, QQ binding, device unregistration and rule agreement.
class AccountHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

    // The sign-in record of a broker (also answered by the QQ requests).
    static QJsonObject brokerLoginRecord(const QJsonObject &broker);

private:
    ApiReply addGuest(const ApiRequest &r);
    ApiReply brokerLogin(const ApiRequest &r);
    ApiReply orgLogin(const ApiRequest &r);
    ApiReply updateBroker(const ApiRequest &r);
    ApiReply updatePassword(const ApiRequest &r);
    ApiReply updateBrokerPic(const ApiRequest &r);
    ApiReply brokerRealInfo(const ApiRequest &r);
    ApiReply upload(const ApiRequest &r);
    ApiReply getBrokerInfo(const ApiRequest &r);
    ApiReply addBroker(const ApiRequest &r);
    ApiReply getSmsCode(const ApiRequest &r);
    ApiReply checkSmsCode(const ApiRequest &r);
    ApiReply forgetPassword(const ApiRequest &r);
    ApiReply qqBind(const ApiRequest &r);
    ApiReply checkIsBind(const ApiRequest &r);
    ApiReply deleteDeviceNum(const ApiRequest &r);
    ApiReply agreedRule(const ApiRequest &r);
    ApiReply unusedForm(const ApiRequest &r);

    // The account of `accounts` named by "userName" (its `nameKey` or its
    // id) whose password is "password"; its device is registered. nullptr
    // and a refusal otherwise.
    QJsonObject *signIn(const ApiRequest &r, QList<QJsonObject> &accounts, const QString &nameKey,
                        ApiReply *refusal);
    // Uploaded pictures: at most this many bytes and pixels a side.
    static constexpr int kMaxUploadBytes = 4 * 1024 * 1024;
    static constexpr int kMaxUploadSide = 4096;
    // Validates an uploaded picture; refusal text or empty.
    static QString checkPicture(const ApiRequest &r);

};
