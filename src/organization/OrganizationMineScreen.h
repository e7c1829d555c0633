#pragma once

#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

class MaxServerDataRequest;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
}

// What the two "我的" tabs (organisation and store) have in common: the
// scroll view with the green band, the logo centred on its frame picture
// and the full name below it; the rank row; the navigation bar hidden while
// the tab is shown; the summary request sent again on every appearance,
// whose latest answer alone reaches completeRequest(); and the scroll view
// fitted to the screen once the tab is shown.
class OrganizationMineScreen : public platform::ViewController, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    ~OrganizationMineScreen() override;

    // A tap on the logo: the organisation information page.
    void headImageViewClicked();

protected:
    // `scrollHeightLoss`: how much shorter than the screen the scroll view
    // is once shown; `contentHeight`: the height of its content.
    OrganizationMineScreen(int scrollHeightLoss, int contentHeight, QObject *parent);

    // Hides the navigation bar and reloads the summary.
    void viewWillAppear(bool animated) override;
    // Fits the scroll view to the screen.
    void viewDidAppear(bool animated) override;
    // Shows the navigation bar again.
    void viewWillDisappear(bool animated) override;

    // Sends the summary request through `client`.
    virtual void sendSummaryRequest(MaxServerDataRequest *client) = 0;
    // Sends the summary request again; only the answer of the latest one
    // reaches completeRequest().
    void reloadSummary();

    // The scroll view over the whole view, with the green band
    // `bandHeight` high, the logo's frame picture `borderTop` below the
    // status bar and the full name's label at `nameTop`.
    void buildHeader(int bandHeight, int borderTop, int nameTop);
    // The white row "我的排名" at `top` with the rank on the right (a label
    // named `rankLabelName`, returned) and myRankButton over it all.
    platform::Label *addRankRow(int top, const QString &rankLabelName);
    // Creates the request client with this screen as its delegate.
    void createRequestClient();
    // The logo: 86 × 86, centred on its frame picture, round, the
    // organisation's "companyLogo" over "userimg_default", opening the
    // information page when tapped.
    void addHeadImageView();
    // The organisation's "orgFullName" in the name label.
    void showOrganizationName();
    // The organisation's "companyLogo" in the logo, loaded again only when
    // the address changed (a sign-in confirmed after the screen was built).
    void showOrganizationLogo();
    // The counters' shadow: `colour` at opacity 0.6, offset (2, 1).
    static void setCounterShadow(platform::Label *label, const QColor &colour);
    static platform::Label *makeLabel(const QRect &frame, QWidget *parent, const QString &name, const QFont &font,
                                      const QColor &color, Qt::Alignment alignment = Qt::AlignCenter);

    MaxServerDataRequest *m_serverDataRequest = nullptr;

    QPointer<platform::ScrollView> m_contentScrollView;
    QPointer<platform::ImageView> m_headImageViewBorder;
    QPointer<platform::ImageView> m_headImageView;
    QPointer<platform::Label> m_organizationNameLabel;
    QPointer<platform::Button> m_myRankButton;

private:
    const int m_scrollHeightLoss;
    const int m_contentHeight;
    quint64 m_summarySerial = 0;
    // The logo address shown; null before the first.
    QString m_shownLogo;
};
