#pragma once

#include "account/RealNameAuthViewControllerDelegate.h"
#include "buildings/UserHelperDetailViewControllerDelegate.h"
#include "platform/ActionSheet.h"
#include "platform/DelegatePointer.h"
#include "platform/ImagePicker.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "widgets/MaxDatePickView.h"
#include "widgets/MaxTextFieldView.h"
#include "widgets/SelectionViewController.h"
#include "widgets/zovoSingleTextFieldAlertView.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

class MaxServerDataRequest;

namespace platform {
class Button;
class ImageView;
class ScrollView;
class SegmentedControl;
class View;
}

// The real-name authentication form. Opened by sliding it in, as the root
// of a new navigation controller, over the opener ("mine" tab, settings
// page, the sign-in screen's reminder); closing slides that navigation
// controller out again and tells the delegate.
//
// The ID-card photos (front tag 901, back 902) are cropped, scaled to 200
// wide and uploaded as soon as they are picked (request 4); the request
// client keeps the server's names of the pictures in the global state,
// which the submission (request 3) sends. A broker already approved
// (state 2) gets a locked form. An accepted submission posts
// "reloadMyInfoHomeData_notification" and shows the success overlay, whose
// "确定" posts "closePersonalSetMainView_notification" and closes the form.
class RealNameAuthViewController : public platform::ViewController,
                                   public MaxServerDataRequestDelegate,
                                   public platform::TextFieldDelegate,
                                   public platform::ActionSheetDelegate,
                                   public platform::ImagePickerDelegate,
                                   public MaxDatePickViewDelegate,
                                   public SelectionViewControllerDelegate,
                                   public MaxTextFieldViewDelegate,
                                   public zovoSingleTextFieldAlertViewDelegate,
                                   public UserHelperDetailViewControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kBirthdayRowTag = 7001;
    static constexpr int kProfessionRowTag = 7002;
    static constexpr int kWeixinRowTag = 8001;
    static constexpr int kQQRowTag = 8002;
    static constexpr int kEmailRowTag = 8003;

    explicit RealNameAuthViewController(QObject *parent = nullptr);
    ~RealNameAuthViewController() override;

    // Told when the form closes; the sign-in screen sets itself.
    void setDelegate(RealNameAuthViewControllerDelegate *delegate) { m_delegate = delegate; }
    RealNameAuthViewControllerDelegate *delegate() const { return m_delegate.get(); }

    QStringList professionArray() const { return m_professionArray; }
    bool isLocked() const { return m_locked; }

    // Actions.
    void backPress();
    void submitPress();
    void idCardImagePress(int tag);
    void termsOfUsePress();
    void termsOfUseLabelPress();
    void genderChange(int index);
    void hideKeyboard();
    // "确定" of the success overlay.
    void successOKPress();

    // Callbacks.
    void completeRequest(const platform::HttpResponse &response, int type) override;
    bool textFieldShouldReturn(platform::TextField *textField) override;
    void textFieldDidBeginEditing(platform::TextField *textField) override;
    void textFieldDidEndEditing(platform::TextField *textField) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet *actionSheet, int buttonIndex) override;
    void imagePickerDidFinishPicking(platform::ImagePicker *picker, const QImage &original,
                                     const QImage &edited) override;
    void imagePickerDidCancel(platform::ImagePicker *picker) override;
    void dateSelected(const QString &date) override;
    void selectedIndex(int index, const QString &key, const QString &value) override;
    void SelectionViewControllerBackPress() override;
    void pressMaxTextFieldWithViewTag(int tag) override;
    void clickOKButtonWithTextFieldText(const QString &text, zovoSingleTextFieldAlertView *alertView) override;
    void userHelperDetailViewControllerBackButtonWillPress() override;

protected:
    void viewDidLoad() override;

private:
    int buildForm();
    platform::Label *addHeading(int top, const QString &text);
    MaxTextFieldView *addInput(int top, const QString &icon, const QString &placeholder,
                               const QString &name);
    MaxTextFieldView *addChoice(int top, const QString &icon, const QString &label,
                                const QString &detail, int tag, const QString &name);
    MaxTextFieldView *addContact(int top, const QString &icon, const QString &label, int tag,
                                 const QString &name);
    int addPhotoRow(int top, int tag);
    void buildBottomBar();
    void lockForm();
    void showSuccess();
    void close();
    MaxTextFieldView *contactRow(int tag) const;

    platform::DelegatePointer<RealNameAuthViewControllerDelegate> m_delegate;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    QStringList m_professionArray;
    int m_isLeftImage = MaxIdCardImageTagFront;
    QImage m_imgLeft;
    QImage m_imgRight;
    bool m_locked = false;
    bool m_closing = false;

    QPointer<MaxTextFieldView> m_viewRealName;
    QPointer<MaxTextFieldView> m_viewBirthday;
    QPointer<MaxTextFieldView> m_viewGender;
    QPointer<platform::SegmentedControl> m_genderSegment;
    QPointer<MaxTextFieldView> m_viewJob;
    QPointer<MaxTextFieldView> m_viewWeixinhao;
    QPointer<MaxTextFieldView> m_viewQQhao;
    QPointer<MaxTextFieldView> m_viewEmail;
    QPointer<MaxTextFieldView> m_viewBankName;
    QPointer<MaxTextFieldView> m_viewBankNO;
    QPointer<MaxTextFieldView> m_viewIDNO;
    QPointer<platform::View> m_idCardFrontImg;
    QPointer<platform::View> m_idCardBackImg;
    QPointer<platform::Button> m_idCardFrontButton;
    QPointer<platform::Button> m_idCardBackButton;
    QPointer<platform::ImageView> m_idCardFrontImgExample;
    QPointer<platform::ImageView> m_idCardBackImgExample;
    QPointer<platform::Button> m_btnTermsOfUse;
    QPointer<platform::View> m_saveViewBg;
    QPointer<platform::ScrollView> m_myScrollView;
    QPointer<platform::TextField> m_currentTextfield;
    QPointer<QWidget> m_currentTextfieldParent;
    QPointer<platform::View> m_viewShow;
};
