#pragma once

#include "platform/IndexPath.h"
#include "platform/ReusableCell.h"

namespace platform {

class Label;
class ImageView;
class TableView;

// One row of a TableView. The standard styles lay out textLabel,
// detailTextLabel and imageView; custom cells put their widgets into
// contentView() (subclass and override layoutSubviews for layout).
class TableViewCell : public ReusableCell
{
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };

    explicit TableViewCell(Style style = Style::Default, const QString &reuseIdentifier = QString(),
                           QWidget *parent = nullptr);
    ~TableViewCell() override;

    Style style() const { return m_style; }

    // Created on first access (so custom cells carry none they do not use).
    Label *textLabel();
    Label *detailTextLabel();
    ImageView *imageView();

    // Drawn behind the content (owned; replaces the previous one).
    void setBackgroundView(QWidget *view);
    void setSelectedBackgroundView(QWidget *view);
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setAccessoryType(AccessoryType type);
    AccessoryType accessoryType() const { return m_accessoryType; }
    // A widget at the right end instead of the standard accessory (owned).
    void setAccessoryView(QWidget *view);
    QWidget *accessoryView() const { return m_accessoryView; }

    void setSelected(bool selected, bool animated = false);
    bool isSelected() const { return m_selected; }
    void setHighlighted(bool highlighted, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }

    // Separator under the row (set by the table).
    void setSeparatorVisible(bool visible);
    void setSeparatorColor(const QColor &color);
    void setSeparatorInset(const QMargins &inset);

    // The table showing the cell and the row it shows (invalid when in the
    // reuse pool).
    TableView *tableView() const;

    // Resets transient state before the cell is handed out again.
    void prepareForReuse() override;
    // Lays out the standard subviews; custom cells override to add theirs.
    void layoutSubviews() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void touchBegan() override;
    void touchCancelled(bool movedAway) override;
    void touchTapped() override;
    void wasEnqueued() override;

private:
    friend class TableView;
    void updateHighlightState();
    int accessoryWidth() const;

    Style m_style;
    Label *m_textLabel = nullptr;
    Label *m_detailTextLabel = nullptr;
    ImageView *m_imageView = nullptr;
    QWidget *m_selectedBackgroundView = nullptr;
    QWidget *m_accessoryView = nullptr;
    View *m_separator = nullptr;
    QMargins m_separatorInset {15, 0, 0, 0};
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    AccessoryType m_accessoryType = AccessoryType::None;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace platform
