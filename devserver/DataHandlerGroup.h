#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "HandlerGroup.h"
#include "Paging.h"
#include "RouteTable.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class DataStore;

// A group of request forms that answers from the data store. Its routes
// are written below "/broker":
//
//   class MyHandlers : public DataHandlerGroup
//   {
//   public:
//       using DataHandlerGroup::DataHandlerGroup;
//       void registerRoutes(RouteTable &routes) override;
//       …
//   };
//
//   void MyHandlers::registerRoutes(RouteTable &routes)
//   {
//       add(routes, "/rest/area/name/{page}", &MyHandlers::name);
//   }
class DataHandlerGroup : public HandlerGroup
{
public:
    explicit DataHandlerGroup(DataStore &store)
        : m_store(store)
    {
    }

protected:
    template <typename Group>
    void add(RouteTable &routes, const char *path, ApiReply (Group::*handler)(const ApiRequest &),
             RouteTable::AccountCheck check = RouteTable::AccountCheck::Check)
    {
        routes.add(QStringLiteral("/broker") + QLatin1String(path),
                   std::bind_front(handler, static_cast<Group *>(this)), check);
    }

    // The page of a path-page list of the broker named by the query value
    // `brokerKey`; nullopt and a refusal for a bad page or an unknown broker.
    std::optional<Paging::Request> brokerPage(const ApiRequest &r, const QString &brokerKey,
                                              ApiReply *refusal) const;
    // An eleven-digit mainland mobile number.
    static bool isPhone(const QString &text);
    // Checks the phone and password of a new broker account; a refusal
    // text, or empty when the account may be made.
    QString checkNewBroker(const QString &phone, const QString &password) const;
    // Replaces the "password" of `account` after checking the current one;
    // a refusal text, or empty when it was changed.
    static QString changePassword(QJsonObject &account, const QString &current, const QString &replacement);

    DataStore &m_store;
};
