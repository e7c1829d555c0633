#pragma once

#include "platform/DelegatePointer.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <QPointer>

// Told when a choice row is tapped; `tag` is the row's own tag.
class MaxTextFieldViewDelegate
{
public:
    virtual ~MaxTextFieldViewDelegate() = default;
    virtual void pressMaxTextFieldWithViewTag(int tag) = 0;
};

// One line of a form: an optional icon, a title and either a detail text, a
// read-only value field or an editable field. Rows that stand for a choice
// (kinds IconDetail, Detail and IconValue) report a tap anywhere on the row
// to the delegate with the row's tag; the editable kind (IconInput) is a
// plain bordered input field and reports nothing.
//
// The owner sets the row's tag (View::setTag) to tell rows apart. The
// delegate is the owner; it is not kept alive by the row (see
// DelegatePointer) and is never called once destroyed.
class MaxTextFieldView : public platform::View
{
    Q_OBJECT
public:
    enum class Kind {
        Empty,      // plain frame, no content
        IconDetail, // icon, green bold title, grey detail text, disclosure
        Detail,     // grey title, green detail text
        IconValue,  // icon, green bold title, read-only value field, disclosure
        IconInput,  // icon, editable bordered field
    };

    // A row with no content.
    explicit MaxTextFieldView(const QRect &frame, QWidget *parent = nullptr);
    ~MaxTextFieldView() override;

    // Icon (picture name), title at 36, detail text right-aligned, disclosure picture.
    static MaxTextFieldView *withIconAndDetail(const QRect &frame, const QString &imageIcon,
                                               const QString &textLabelText,
                                               const QString &detailLabelText,
                                               QWidget *parent = nullptr);
    // Title at 10, detail text after it shrinking to fit; no icon, no disclosure.
    static MaxTextFieldView *withDetail(const QRect &frame, const QString &textLabelText,
                                        const QString &detailLabelText, QWidget *parent = nullptr);
    // Icon, title, a value field the owner fills (not editable by typing), disclosure.
    static MaxTextFieldView *withIconAndValue(const QRect &frame, const QString &imageIcon,
                                              const QString &textLabelText,
                                              const QString &placeHolder, QWidget *parent = nullptr);
    // Icon and an editable field in the bordered input style; no tap report.
    static MaxTextFieldView *withIconAndInput(const QRect &frame, const QString &imageIcon,
                                              const QString &placeHolder, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }

    // nullptr where the kind has none.
    platform::Label *textLabel() const { return m_textLabel; }
    platform::Label *detailLabel() const { return m_detailLabel; }
    platform::TextField *textField() const { return m_textField; }
    platform::ImageView *iconView() const { return m_iconView; }
    platform::ImageView *disclosureView() const { return m_disclosureView; }
    // A button slot that the row itself never fills or uses.
    platform::Button *buttoToPress() const { return m_buttoToPress; }
    void setButtoToPress(platform::Button *button) { m_buttoToPress = button; }

    void setDelegate(MaxTextFieldViewDelegate *delegate) { m_delegate = delegate; }
    MaxTextFieldViewDelegate *delegate() const { return m_delegate.get(); }

private:
    MaxTextFieldView(Kind kind, const QRect &frame, QWidget *parent);
    void addIcon(const QString &imageIcon);
    void addDisclosure();
    void addTapReport();
    // The tap action of the choice rows: reports the row's tag.
    void rowTapped();

    Kind m_kind;
    QPointer<platform::Label> m_textLabel;
    QPointer<platform::Label> m_detailLabel;
    QPointer<platform::TextField> m_textField;
    QPointer<platform::ImageView> m_iconView;
    QPointer<platform::ImageView> m_disclosureView;
    QPointer<platform::Button> m_buttoToPress;
    platform::DelegatePointer<MaxTextFieldViewDelegate> m_delegate;
};
