#pragma once

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "widgets/MaxDatePickView.h"

#include <QPointer>

class SubOrgCustomerSelectorView;

namespace platform {
class Button;
class Label;
}

// Hears a search of the customer filter: the start and end date texts, the
// chosen field's title and the search text, as they stand.
class SubOrgCustomerSelectorViewDelegate
{
public:
    virtual ~SubOrgCustomerSelectorViewDelegate() = default;
    virtual void subOrgCustomerSelectorViewSearchPress(const QString &timeBegin, const QString &timeEnd,
                                                       const QString &type, const QString &searchStr) = 0;
};

// The filter above a customer list: a row with the start and end dates
// (each opens the date popup) and a row with the search field (its owner
// opens the field list on a tap), the search text and the search button.
// A search text with the field "全部" is refused with an alert.
class SubOrgCustomerSelectorView : public platform::View,
                                   public platform::TextFieldDelegate,
                                   public MaxDatePickViewDelegate
{
    Q_OBJECT
public:
    // The date row's height: the part hidden where there are no dates.
    static constexpr int kDateRowHeight = 40;

    explicit SubOrgCustomerSelectorView(QWidget *parent = nullptr);
    ~SubOrgCustomerSelectorView() override;

    void setDelegate(SubOrgCustomerSelectorViewDelegate *delegate) { m_delegate = delegate; }
    SubOrgCustomerSelectorViewDelegate *delegate() const { return m_delegate.get(); }

    platform::View *datetimeView() const { return m_datetimeView; }
    platform::View *timeBeginView() const { return m_timeBeginView; }
    platform::Label *timeBeginLabel() const { return m_timeBeginLabel; }
    platform::View *timeEndView() const { return m_timeEndView; }
    platform::Label *timeEndLabel() const { return m_timeEndLabel; }
    platform::View *typeView() const { return m_typeView; }
    platform::Label *typeLabel() const { return m_typeLabel; }
    platform::View *searchTextView() const { return m_searchTextView; }
    platform::TextField *searchTextField() const { return m_searchTextField; }
    platform::Button *searchButton() const { return m_searchButton; }
    // −1 none, 0 the start date, 1 the end date is being chosen.
    int timeSelectedIndex() const { return m_timeSelectedIndex; }

    // Ends editing of the search text.
    void endEditing();
    void timeBeginTapped();
    void timeEndTapped();
    void searchPress();

    void dateSelected(const QString &date) override;
    bool textFieldShouldReturn(platform::TextField *textField) override;

private:
    void chooseDate(int index);

    QPointer<platform::View> m_datetimeView;
    QPointer<platform::View> m_timeBeginView;
    QPointer<platform::Label> m_timeBeginLabel;
    QPointer<platform::View> m_timeEndView;
    QPointer<platform::Label> m_timeEndLabel;
    QPointer<platform::View> m_typeView;
    QPointer<platform::Label> m_typeLabel;
    QPointer<platform::View> m_searchTextView;
    QPointer<platform::TextField> m_searchTextField;
    QPointer<platform::Button> m_searchButton;
    int m_timeSelectedIndex = -1;
    platform::DelegatePointer<SubOrgCustomerSelectorViewDelegate> m_delegate;
};
