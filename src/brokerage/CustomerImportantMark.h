#pragma once

#include "shell/MaxServerDataRequestDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include "shell/MaxServerDataRequest.h"
class QWidget;

// Whether one customer is marked important, shared by all pages of the
// customer's detail. The state is asked once and changes only when the
// server has accepted a change; a press while a change is under way is
// ignored, so the state shown is always the one the server last took.
class CustomerImportantMark : public QObject, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    // Toggle states, as kept in the toggles' tags.
    static constexpr int MaxCollectTagCollected = 201;
    static constexpr int MaxCollectTagNotCollected = 202;

    explicit CustomerImportantMark(QObject *parent = nullptr);
    ~CustomerImportantMark() override;

    void setClientID(const QString &clientID) { m_clientID = clientID; }
    QString clientID() const { return m_clientID; }

    bool isImportant() const { return m_important; }
    int tag() const { return m_important ? MaxCollectTagCollected : MaxCollectTagNotCollected; }
    bool isChanging() const { return m_changing; }

    // Asks the server whether `relationClientID` is marked (once; later
    // calls do nothing). Progress over `hudView`.
    void askState(const QString &relationClientID, QWidget *hudView);
    // Asks the server to change the mark. Progress over `hudView`; the
    // notice of the accepted change over `noticeView`, moved down by
    // `noticeOffset` points.
    void toggle(QWidget *hudView, QWidget *noticeView, qreal noticeOffset);

    void completeRequest(const platform::HttpResponse &response, int type) override;

Q_SIGNALS:
    void changed(bool important);

private:
    void setImportant(bool important);
    static void showRefusal(const QString &message);

    QPointer<MaxServerDataRequest> m_client;
    QString m_clientID;
    bool m_important = false;
    bool m_asked = false;
    bool m_changing = false;
    QPointer<QWidget> m_noticeView;
    qreal m_noticeOffset = 0;
};
