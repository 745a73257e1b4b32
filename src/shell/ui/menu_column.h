#pragma once

#include "shell/catalogue.h"
#include "widgets/accessible_control.h"

#include <QColor>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <vector>

namespace velora {

// BBack(i): background of a top-level row; its caption Label(i) lies on it. Screen readers see
// a button named by the caption, expandable when the area has sub-entries.
class MenuRow : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    enum class Picture { Plain, Selected, Expanded };
    MenuRow(int index, QWidget* parent);
    int index() const { return m_index; }
    QLabel* caption() const { return m_caption; }
    void setPicture(Picture picture);
    Picture picture() const { return m_picture; }
    // The keyboard's place in the menu column: a frame drawn around the row.
    void setKeyMark(bool shown);
    bool keyMark() const { return m_keyMark; }
    int catalogueTag = -1;      // catalogue position of the row's entry
    bool hasSubEntries = false; // a click opens a panel of sub-entries under it

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    void addAccessibleStates(QAccessible::State& state) const override;
    bool canPress() const override { return true; }
    void accessiblePress() override { emit clicked(m_index); }
    std::optional<QWidgetList> accessibleChildren() const override { return QWidgetList(); }

signals:
    void clicked(int index);
    void doubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_index;
    QLabel* m_caption;
    Picture m_picture = Picture::Plain;
    bool m_keyMark = false;
    // Qt delivers press, release, double-click, release: the release that ends a double click is
    // not a second click (it would fold the panel the first click opened).
    bool m_releaseEndsDoubleClick = false;
};

// AltBBack(k): a sub-entry row with its caption AltLabel(k), marker AltImage(k) and separator
// line AltCizgi(k). Screen readers see an item of the sub-entry list, selected when it is current.
class SubMenuRow : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    SubMenuRow(int index, QWidget* parent);
    int index() const { return m_index; }
    QLabel* caption() const { return m_caption; }
    QWidget* marker() const { return m_marker; }
    void setSelected(bool selected, bool showMarker);
    bool isSelected() const { return m_selected; }
    bool markerShown() const { return m_markerShown; }
    QColor background() const;
    void setKeyMark(bool shown);
    bool keyMark() const { return m_keyMark; }

    QAccessible::Role accessibleRole() const override { return QAccessible::ListItem; }
    void addAccessibleStates(QAccessible::State& state) const override;
    bool canPress() const override { return true; }
    void accessiblePress() override { emit clicked(m_index); }
    std::optional<QWidgetList> accessibleChildren() const override { return QWidgetList(); }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_index;
    QLabel* m_caption;
    QWidget* m_marker;
    QWidget* m_line;
    bool m_selected = false;
    bool m_markerShown = false;
    bool m_keyMark = false;
};

// The left-hand menu column: the scrollable menu panel MenuBack with its rows, the sub-menu
// panel AltMenuBack and the scroll bar Scroll. Geometry is kept in twips, as the menu rules
// state it, and turned into pixels when placed.
// From the keyboard the column is one focus stop: Up and Down move between the rows and the
// sub-entries of the open area, Enter or Space presses the row under the keyboard mark (as a
// click does), Right opens a closed area, Left closes the open one.
class MenuColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 390;    // twips
    static constexpr int kSubRowHeight = 345; // twips
    static constexpr int kCaptionOffset = 60;
    static constexpr int kMarkerOffset = 100;
    static constexpr int kSmallStep = 35;

    explicit MenuColumn(QWidget* parent = nullptr);

    // ListeAt, steps 3-5: one row per top-level entry, a pool of sub-entry rows.
    void build(const Catalogue& catalogue);
    // Expands row `item`, or collapses it when it is already expanded; 0 collapses everything.
    void MenuAc(int item);
    // Sub-entry selection, steps 1-3: colours and marker of row k, AltMenuInd = k.
    void markSubEntry(int k);
    // Sub-entry selection, step 6: scrolls by one large step when row k is out of sight.
    void keepSubEntryVisible(int k);
    // Sizes the scroll bar to the menu and the visible client area.
    void ScrollAyarla();

    int UstMenuInd = 0;
    int AltMenuInd = 0;

    int rowCount() const { return int(m_rows.size()) - 1; }
    int poolSize() const { return int(m_subRows.size()) - 1; }
    MenuRow* row(int i) const { return i > 0 && i < int(m_rows.size()) ? m_rows[i] : nullptr; }
    SubMenuRow* subRow(int k) const { return k > 0 && k < int(m_subRows.size()) ? m_subRows[k] : nullptr; }
    QString areaKeyOfRow(int i) const;           // tag of Label(i)
    QString captionOfRow(int i) const;           // as shown
    QString subCaption(int k) const;             // whole, also when the row shows it cut with "…"
    int rowOfArea(const QString& areaKey) const; // 0 when absent
    int subEntryCount() const { return m_visibleSubs; }
    bool subPanelVisible() const;

    QWidget* menuBack() const { return m_menuBack; }
    QWidget* altMenuBack() const { return m_altMenuBack; }
    QScrollBar* scrollBar() const { return m_scroll; }
    int rowTopTwips(int i) const { return i > 0 && i < int(m_rowTop.size()) ? m_rowTop[i] : 0; }
    int menuHeightTwips() const { return m_menuHeight; }
    int clientHeightTwips() const;
    // Where the keyboard mark stands: a top-level row, and a sub-entry of it (0: the row itself).
    int keyRow() const { return m_keyRow; }
    int keySub() const { return m_keySub; }

signals:
    void topLevelClicked(int row);
    void subEntryClicked(int k);
    void rowDoubleClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void moveKeyMark(int step);
    void showKeyMark();
    void placeRow(int i, int topTwips);
    void placeMenuBack();
    void setMenuHeight(int twips);
    QColor captionColour(CaptionColour colour) const;
    int menuWidth() const;

    Catalogue m_catalogue;
    QWidget* m_menuBack;
    QWidget* m_altMenuBack;
    QScrollBar* m_scroll;
    std::vector<MenuRow*> m_rows{nullptr}; // index 0: the template, never shown
    std::vector<SubMenuRow*> m_subRows{nullptr};
    std::vector<int> m_rowTop{0};
    int m_menuHeight = 0;
    int m_panelTop = 0;
    int m_visibleSubs = 0;
    int m_keyRow = 0;
    int m_keySub = 0;
};

} // namespace velora
