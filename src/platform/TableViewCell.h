#pragma once

#include "platform/IndexPath.h"
#include "platform/View.h"

#include <QPointer>

namespace platform {

class Label;
class ImageView;
class TableView;

// One row of a TableView. The standard styles lay out textLabel,
// detailTextLabel and imageView; custom cells put their widgets into
// contentView() (subclass and override layoutSubviews for layout).
class TableViewCell : public View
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
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    // Created on first access (so custom cells carry none they do not use).
    Label *textLabel();
    Label *detailTextLabel();
    ImageView *imageView();
    View *contentView() const { return m_contentView; }

    // Drawn behind the content (owned; replaces the previous one).
    void setBackgroundView(QWidget *view);
    QWidget *backgroundView() const { return m_backgroundView; }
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
    IndexPath indexPath() const { return m_indexPath; }

    // Resets transient state before the cell is handed out again.
    virtual void prepareForReuse();
    // Lays out the standard subviews; custom cells override to add theirs.
    virtual void layoutSubviews();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class TableView;
    void updateHighlightState();
    int accessoryWidth() const;

    Style m_style;
    QString m_reuseIdentifier;
    View *m_contentView = nullptr;
    Label *m_textLabel = nullptr;
    Label *m_detailTextLabel = nullptr;
    ImageView *m_imageView = nullptr;
    QWidget *m_backgroundView = nullptr;
    QWidget *m_selectedBackgroundView = nullptr;
    QWidget *m_accessoryView = nullptr;
    View *m_separator = nullptr;
    QMargins m_separatorInset {15, 0, 0, 0};
    QPointer<TableView> m_table;
    IndexPath m_indexPath {-1, -1};
    QPoint m_pressPos;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    AccessoryType m_accessoryType = AccessoryType::None;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_pressed = false;
};

} // namespace platform
