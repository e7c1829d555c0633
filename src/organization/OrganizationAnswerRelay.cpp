/*
 * Routes one request's answer to a handler through a short-lived delegate that is a child of the
 * caller's owner. send() numbers each request with the caller's serial, so an earlier request's
 * handler stays silent once a later one has been sent with the same counter.
 */
#include "organization/OrganizationAnswerRelay.h"

#include "shell/MaxServerDataRequest.h"

#include <QPointer>

OrganizationAnswerRelay::OrganizationAnswerRelay(QObject *owner, Handler handler)
    : QObject(owner), m_handler(std::move(handler))
{
}

OrganizationAnswerRelay::~OrganizationAnswerRelay() = default;

void OrganizationAnswerRelay::completeRequest(const platform::HttpResponse &response, int type)
{
    deleteLater();
    if (m_handler)
        m_handler(response, type);
}

void OrganizationAnswerRelay::send(MaxServerDataRequest *client, QObject *owner, quint64 &serial, Handler handler,
                                   const std::function<void()> &request)
{
    // Two sends give 1 and then 2; the first answer finds *latest at 2 and is dropped.
    const quint64 mine = ++serial;
    quint64 *latest = &serial;
    client->setDelegate(new OrganizationAnswerRelay(owner, [latest, mine, handler](const platform::HttpResponse &response,
                                                                                   int type) {
        if (*latest == mine)
            handler(response, type);
    }));
    request();
}
