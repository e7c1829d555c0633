#pragma once

#include "shell/MaxServerDataRequestDelegate.h"

#include <QObject>

#include <functional>

class MaxServerDataRequest;

// A one-request delegate for a request client: the client takes its
// delegate when a request starts, so a route set just before an operation
// receives exactly that request's answer, together with whatever the
// caller captured (the tab, the page ticket, the row). The route belongs to
// `receiver`: once the receiver is gone the answer is dropped. It removes
// itself after the answer.
//
//   m_request->setDelegate(AnswerRoute::to(this, [this, tab](auto &response, int type) {
//       completeRequest(response, type, tab);
//   }));
//   m_request->brokerageListWithBrokerId(id, status, 1, view());
class AnswerRoute : public QObject, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    using Answer = std::function<void(const platform::HttpResponse &response, int type)>;

    static AnswerRoute *to(QObject *receiver, Answer answer);

    void completeRequest(const platform::HttpResponse &response, int type) override;

private:
    AnswerRoute(QObject *receiver, Answer answer);

    Answer m_answer;
    bool m_answered = false;
};
