/*
 * Creates a per-request delegate parented to its receiver, and passes only the first answer to the
 * stored callback.
 */
#include "brokerage/AnswerRoute.h"

AnswerRoute::AnswerRoute(QObject *receiver, Answer answer)
    : QObject(receiver)
    , m_answer(std::move(answer))
{
}

AnswerRoute *AnswerRoute::to(QObject *receiver, Answer answer)
{
    return new AnswerRoute(receiver, std::move(answer));
}

void AnswerRoute::completeRequest(const platform::HttpResponse &response, int type)
{
    if (m_answered)
        return;
    // Deletion is only scheduled, so the route stays valid while the callback runs, and any repeat
    // call returns early.
    m_answered = true;
    deleteLater();
    if (m_answer)
        m_answer(response, type);
}
