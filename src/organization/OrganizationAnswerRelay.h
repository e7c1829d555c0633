#pragma once

#include "shell/MaxServerDataRequestDelegate.h"

#include <QObject>

#include <functional>

class MaxServerDataRequest;

// The delegate of one request: hands its answer to `handler` and goes.
// It is a child of `owner`, so nothing is called once the owner is gone.
// A screen that sends one kind of request again and again (a reload on
// every appearance) answers only the latest one with send():
//
//   OrganizationAnswerRelay::send(m_client, this, m_serial, [this](auto &response, int type) {
//       completeRequest(response, type);
//   }, [&] { m_client->getOrgNumDetailWithID(id, view()); });
class OrganizationAnswerRelay : public QObject, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    using Handler = std::function<void(const platform::HttpResponse &response, int type)>;

    OrganizationAnswerRelay(QObject *owner, Handler handler);
    ~OrganizationAnswerRelay() override;

    void completeRequest(const platform::HttpResponse &response, int type) override;

    // Sends a request through `client` (by `request`) whose answer reaches
    // `handler` only while no later request was sent with the same
    // `serial`.
    static void send(MaxServerDataRequest *client, QObject *owner, quint64 &serial, Handler handler,
                     const std::function<void()> &request);

private:
    Handler m_handler;
};
