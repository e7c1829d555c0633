#pragma once

#include "platform/MessageComposer.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "shell/ShareView.h"

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QPointer>

class HtmlBlockView;
class MaxServerDataRequest;
class ServerAnswer;

namespace platform {
class ScrollView;
class TextView;
}

// One news item or project activity: its title, its date and a body of
// picture, HTML and text blocks in a vertical scroll view. The share button
// fetches the item's share content and offers the share panel; a share
// earns points for a signed-in account.
//
// The page is drawn once the detail and the pictures of its picture blocks
// have arrived, and a second time when every HTML block has reported a
// positive height, now with the measured heights.
class InfoDetailViewController : public platform::ViewController,
                                 public MaxServerDataRequestDelegate,
                                 public ShareViewDelegate,
                                 public platform::MessageComposeDelegate
{
    Q_OBJECT
public:
    // Block kinds of "picText".
    enum BlockType { Picture = 1, Html = 2, Text = 3 };

    explicit InfoDetailViewController(QObject *parent = nullptr);
    ~InfoDetailViewController() override;

    QString selectedNewsIndex() const { return m_selectedNewsIndex; }
    void setSelectedNewsIndex(const QString &newsId) { m_selectedNewsIndex = newsId; }

    const QJsonObject &resultDetailDict() const { return m_resultDetailDict; }
    platform::ScrollView *scrollView() const { return m_scrollView; }

    void getInformationDetail();
    void drawDetailView();
    void webViewDidFinishLoad(HtmlBlockView *webView);
    void shareButtonPressed();
    void addShareIntegral();
    void backClicked();

    void completeRequest(const platform::HttpResponse &response, int type) override;
    void shareView_presentModalViewController(platform::ViewController *controller) override;
    void shareView_successShare() override;
    void messageComposeViewController(platform::MessageComposer *controller,
                                      platform::MessageComposeResult result) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void requestInfoDetailDone(const ServerAnswer &answer);
    // Fetches the pictures of the picture blocks, then draws.
    void loadBlockPictures();
    void showSharePanel(const QImage &picture);
    // "id" of the detail record; the id the screen was opened with while
    // the detail has not arrived.
    QString newsId() const;
    QJsonArray blocks() const;

    QString m_selectedNewsIndex;
    QJsonObject m_resultDetailDict;
    QJsonObject m_shareDataDic;
    int m_cccc = 0;
    int m_count = 0;
    QPointer<platform::ScrollView> m_scrollView;
    platform::TextView *m_titleTextView = nullptr;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    QHash<QString, QImage> m_blockPictures;
    int m_picturesPending = 0;
};
