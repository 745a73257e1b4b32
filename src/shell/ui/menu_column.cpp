/*
 * Draws and drives the menu column: top-level rows stacked in a scrolling panel, plus one pool of
 * sub-entry rows in a second panel slid in under the open area. build must run first; it creates a
 * row for each top-level catalogue position and poolSize pool rows, both indexed from 1. MenuAc
 * then restacks every row, fills the pool from the chosen area's sub-entries and places the panel.
 * It keeps UstMenuInd, AltMenuInd and m_visibleSubs, which markSubEntry, the keyboard mark and
 * subCaption read. Rows report mouse clicks by signal, and the column forwards them or emits the
 * same signals from the keyboard; heights are kept in twips and the scroll bar counts in tens of
 * twips.
 */
#include "shell/ui/menu_column.h"

#include "shell/ui/twips.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>

namespace velora {

namespace {

// The keyboard mark: a dotted frame inside the row, two pixels wide, in the menu's colours.
void drawKeyMark(QPainter& p, const QRect& r, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, 2, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Insetting by 2 and 3 pixels keeps the 2-pixel pen inside the row.
    p.drawRect(r.adjusted(2, 2, -3, -3));
    p.restore();
}

constexpr int kCaptionLeft = 16;    // pixels
constexpr int kSubCaptionLeft = 26; // pixels
constexpr int kMarkerLeft = 11;     // pixels
constexpr int kSubCaptionRightMargin = 6;
// The background of the selected sub-entry row.
const QColor kSelectedSubBackground(192, 192, 255);

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// The marker picture AltImage(k): a small grey square, or the red selection arrow.
class MarkerPicture : public QWidget {
public:
    using QWidget::QWidget;
    bool selected = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A half-pixel inset for antialiased edges.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (selected) {
            QPainterPath arrow;
            arrow.moveTo(r.left() + 1, r.top());
            arrow.lineTo(r.right(), r.center().y());
            arrow.lineTo(r.left() + 1, r.bottom());
            arrow.closeSubpath();
            p.fillPath(arrow, QColor(160, 0, 20));
        } else {
            // Unselected: a 4-pixel square at the centre.
            const QRectF dot(r.center().x() - 2, r.center().y() - 2, 4, 4);
            p.fillRect(dot, QColor(150, 150, 170));
        }
    }
};

// MenuBack and AltMenuBack. Readers walk the rows top to bottom, so the sub-entry panel is read
// right after the row it belongs to; the sub-entry panel is a list named after its area.
class MenuPanel : public QWidget, public AccessibleControl {
public:
    MenuPanel(QAccessible::Role role, QWidget* parent) : QWidget(parent), m_role(role) {
        accessibleControlReady(this);
    }
    QAccessible::Role accessibleRole() const override { return m_role; }
    std::optional<QWidgetList> accessibleChildren() const override {
        // Takes only direct children, ordered by y so readers follow the screen; stable_sort keeps
        // creation order between rows at the same height.
        QWidgetList rows = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        std::stable_sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        return rows;
    }

private:
    QAccessible::Role m_role;
};

} // namespace

// ---------------------------------------------------------------- MenuRow

MenuRow::MenuRow(int index, QWidget* parent) : QWidget(parent), m_index(index), m_caption(new QLabel(this)) {
    // Each object name carries the row's index.
    setObjectName(QStringLiteral("BBack(%1)").arg(index));
    m_caption->setObjectName(QStringLiteral("Label(%1)").arg(index));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setCursor(Qt::PointingHandCursor);
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    accessibleControlReady(this);
}

void MenuRow::setPicture(Picture picture) {
    if (m_picture == picture)
        return;
    // Readers are told only when the row moves into or out of the expanded state and it has
    // sub-entries.
    const bool wasExpanded = m_picture == Picture::Expanded;
    m_picture = picture;
    update();
    if (wasExpanded != (picture == Picture::Expanded) && hasSubEntries) {
        QAccessible::State changed;
        // Both flags are reported as changed, since one turns on as the other turns off.
        changed.expanded = changed.collapsed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void MenuRow::addAccessibleStates(QAccessible::State& state) const {
    // Rows without sub-entries report no expand state.
    if (!hasSubEntries)
        return;
    state.expandable = true;
    state.expanded = m_picture == Picture::Expanded;
    state.collapsed = !state.expanded;
}

void MenuRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor chevron;
    // Plain rows are light; selected and expanded rows are dark red with a white chevron.
    switch (m_picture) {
    case Picture::Plain:
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(236, 238, 245));
        chevron = QColor(160, 160, 178);
        break;
    case Picture::Selected:
        g.setColorAt(0, QColor(168, 30, 42));
        g.setColorAt(1, QColor(118, 6, 18));
        chevron = QColor(255, 255, 255);
        break;
    case Picture::Expanded:
        g.setColorAt(0, QColor(120, 14, 30));
        g.setColorAt(1, QColor(78, 0, 12));
        chevron = QColor(255, 255, 255);
        break;
    }
    p.fillRect(r, g);
    p.setPen(m_picture == Picture::Plain ? QColor(212, 215, 226) : QColor(60, 0, 8));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    // A small accent bar on the left and a chevron on the right.
    p.fillRect(QRect(0, 0, 4, r.height() - 1),
               m_picture == Picture::Plain ? QColor(220, 222, 232) : QColor(210, 160, 60));
    const QPointF c(r.right() - 12, r.center().y());
    QPainterPath path;
    // The chevron points down for the expanded area and right for the others.
    if (m_picture == Picture::Expanded) {
        path.moveTo(c.x() - 4, c.y() - 2);
        path.lineTo(c.x(), c.y() + 2);
        path.lineTo(c.x() + 4, c.y() - 2);
    } else {
        path.moveTo(c.x() - 2, c.y() - 4);
        path.lineTo(c.x() + 2, c.y());
        path.lineTo(c.x() - 2, c.y() + 4);
    }
    p.setPen(QPen(chevron, 1.6));
    p.drawPath(path);
    // Gold on the dark rows of an open or current area, the menu's dark red on plain rows.
    if (m_keyMark)
        drawKeyMark(p, r, m_picture == Picture::Plain ? QColor(128, 0, 0) : QColor(210, 160, 60));
}

void MenuRow::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from reaching the panel, so this row gets the release.
    event->accept();
}

void MenuRow::mouseReleaseEvent(QMouseEvent* event) {
    // After a double click, its second release would otherwise emit clicked again after
    // doubleClicked; that one release is swallowed.
    if (m_releaseEndsDoubleClick) {
        m_releaseEndsDoubleClick = false;
        return;
    }
    // Only a left release still inside the row counts, so dragging off the row cancels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

void MenuRow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_releaseEndsDoubleClick = true;
    emit doubleClicked(m_index);
}

void MenuRow::setKeyMark(bool shown) {
    // Repeating the same value causes no repaint.
    if (m_keyMark == shown)
        return;
    m_keyMark = shown;
    update();
}

// ---------------------------------------------------------------- SubMenuRow

SubMenuRow::SubMenuRow(int index, QWidget* parent)
    : QWidget(parent), m_index(index), m_caption(new QLabel(this)), m_marker(new MarkerPicture(this)),
      m_line(new QWidget(this)) {
    setObjectName(QStringLiteral("AltBBack(%1)").arg(index));
    m_caption->setObjectName(QStringLiteral("AltLabel(%1)").arg(index));
    m_caption->setTextFormat(Qt::PlainText);
    m_marker->setObjectName(QStringLiteral("AltImage(%1)").arg(index));
    // Readers name the marker with a bullet.
    m_marker->setAccessibleName(QStringLiteral("•"));
    m_line->setObjectName(QStringLiteral("AltCizgi(%1)").arg(index));
    m_line->setAutoFillBackground(true);
    QPalette lp = m_line->palette();
    lp.setColor(QPalette::Window, QColor(224, 226, 236));
    m_line->setPalette(lp);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    accessibleControlReady(this);
}

void SubMenuRow::addAccessibleStates(QAccessible::State& state) const {
    // Every sub-entry row is selectable, and its selected state follows m_selected.
    state.selectable = true;
    state.selected = m_selected;
}

QColor SubMenuRow::background() const {
    return m_selected ? kSelectedSubBackground : QColor(Qt::white);
}

void SubMenuRow::setSelected(bool selected, bool showMarker) {
    const bool changedSelection = m_selected != selected;
    m_selected = selected;
    // The red arrow needs both selection and showMarker; markSubEntry passes k > 0.
    m_markerShown = selected && showMarker;
    static_cast<MarkerPicture*>(m_marker)->selected = m_markerShown;
    m_marker->update();
    update();
    // A state event goes out only when the selection changes, not when only the marker does.
    if (changedSelection) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void SubMenuRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background());
    if (m_keyMark)
        drawKeyMark(p, rect(), QColor(128, 0, 0));
}

void SubMenuRow::setKeyMark(bool shown) {
    if (m_keyMark == shown)
        return;
    m_keyMark = shown;
    update();
}

void SubMenuRow::resizeEvent(QResizeEvent*) {
    // The divider is one pixel high, tw(10) + 1 pixels above the bottom, inset 11 pixels on the
    // left and 6 on the right.
    const int markerTop = tw(MenuColumn::kMarkerOffset);
    m_marker->setGeometry(kMarkerLeft, markerTop, 8, 9);
    m_caption->move(kSubCaptionLeft, tw(MenuColumn::kCaptionOffset));
    m_line->setGeometry(kMarkerLeft, height() - tw(10) - 1, width() - kMarkerLeft - 6, 1);
}

void SubMenuRow::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void SubMenuRow::mouseReleaseEvent(QMouseEvent* event) {
    // No double-click handling here, so each left release inside the row emits clicked.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

// ---------------------------------------------------------------- MenuColumn

MenuColumn::MenuColumn(QWidget* parent)
    : QWidget(parent), m_menuBack(new MenuPanel(QAccessible::Grouping, this)),
      m_altMenuBack(new MenuPanel(QAccessible::List, m_menuBack)),
      m_scroll(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("MenuColumn"));
    setFocusPolicy(Qt::TabFocus); // one Tab stop; the arrows move inside
    m_menuBack->setObjectName(QStringLiteral("MenuBack"));
    m_menuBack->setAccessibleName(QStringLiteral("Mevzuat Menüsü"));
    // The sub-entry panel is a child of the menu panel, so it scrolls with it; it stays hidden
    // until an area with sub-entries opens.
    m_altMenuBack->setObjectName(QStringLiteral("AltMenuBack"));
    m_altMenuBack->setAutoFillBackground(true);
    QPalette pp = m_altMenuBack->palette();
    pp.setColor(QPalette::Window, Qt::white);
    m_altMenuBack->setPalette(pp);
    m_altMenuBack->hide();
    m_scroll->setObjectName(QStringLiteral("Scroll"));
    // The scroll bar stays hidden until ScrollAyarla finds the menu taller than the column.
    m_scroll->setSingleStep(kSmallStep);
    m_scroll->hide();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // Moving the scroll bar (while dragging and on change) moves the menu panel.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { placeMenuBack(); });
}

int MenuColumn::menuWidth() const {
    // The scroll bar's width is set aside whether it is shown or not; a column narrower than the
    // bar gives 0.
    return std::max(0, width() - m_scroll->sizeHint().width());
}

int MenuColumn::clientHeightTwips() const {
    // The height in twips, compared with the twip-based menu height.
    return toTwips(height());
}

QColor MenuColumn::captionColour(CaptionColour colour) const {
    switch (colour) {
    case CaptionColour::DarkRed:
        return QColor(128, 0, 0);
    case CaptionColour::Navy:
        return QColor(0, 0, 128);
    case CaptionColour::Purple:
        return QColor(128, 0, 128);
    case CaptionColour::Magenta:
        return QColor(192, 0, 192);
    case CaptionColour::Blue:
        return QColor(0, 0, 192);
    case CaptionColour::WindowText:
        return palette().color(QPalette::WindowText);
    case CaptionColour::Selection:
        return palette().color(QPalette::Highlight);
    }
    // Reached only for a value outside the listed colours.
    return palette().color(QPalette::WindowText);
}

void MenuColumn::build(const Catalogue& catalogue) {
    // A copy is kept because MenuAc later reads entries and sub-entries through each row's
    // catalogueTag.
    m_catalogue = catalogue;
    for (int pos : catalogue.topLevelPositions()) {
        const CatalogueEntry& entry = catalogue.entries[pos];
        // The new row's index is the size of m_rows before the push, so m_rows[i] finds it; row i
        // sits (i - 1) rows down, with row 1 at top 0.
        const int i = int(m_rows.size());
        auto* row = new MenuRow(i, m_menuBack);
        row->catalogueTag = pos;
        row->caption()->setText(shownCaption(entry.caption));
        // The area key rides on the caption's 'tag' property, where areaKeyOfRow reads it back.
        row->caption()->setProperty("tag", entry.areaKey());
        row->caption()->adjustSize();
        row->setAccessibleName(row->caption()->text());
        row->hasSubEntries = !catalogue.subEntriesAt(pos).empty();
        setTextColour(row->caption(), captionColour(entry.colour));
        m_rows.push_back(row);
        m_rowTop.push_back(0);
        placeRow(i, (i - 1) * kRowHeight);
        row->show();
        connect(row, &MenuRow::clicked, this, &MenuColumn::topLevelClicked);
        connect(row, &MenuRow::doubleClicked, this, &MenuColumn::rowDoubleClicked);
    }
    // The collapsed height is one kRowHeight per row.
    setMenuHeight(rowCount() * kRowHeight);

    // Pool rows are made once, numbered 1 to poolSize and shared by every area; MenuAc refills
    // their text.
    for (int k = 1; k <= catalogue.poolSize; ++k) {
        auto* sub = new SubMenuRow(k, m_altMenuBack);
        sub->setGeometry(0, tw((k - 1) * kSubRowHeight), menuWidth(), tw(kSubRowHeight));
        sub->show();
        m_subRows.push_back(sub);
        connect(sub, &SubMenuRow::clicked, this, &MenuColumn::subEntryClicked);
    }
    ScrollAyarla();
}

void MenuColumn::placeRow(int i, int topTwips) {
    // m_rowTop keeps the top in twips for the scroll-back at the end of MenuAc.
    m_rowTop[i] = topTwips;
    MenuRow* row = m_rows[i];
    row->setGeometry(0, tw(topTwips), menuWidth(), tw(kRowHeight));
    row->caption()->move(kCaptionLeft, tw(kCaptionOffset));
}

void MenuColumn::setMenuHeight(int twips) {
    m_menuHeight = twips;
    m_menuBack->resize(menuWidth(), tw(twips));
}

void MenuColumn::placeMenuBack() {
    // A scroll value v moves the panel up by tw(10 v); v = 30 puts the panel top 300 twips above
    // the column.
    m_menuBack->move(0, -tw(10 * m_scroll->value()));
}

QString MenuColumn::areaKeyOfRow(int i) const {
    MenuRow* r = row(i);
    return r ? r->caption()->property("tag").toString() : QString();
}

QString MenuColumn::captionOfRow(int i) const {
    MenuRow* r = row(i);
    return r ? r->caption()->text() : QString();
}

QString MenuColumn::subCaption(int k) const {
    // Rows past the current area's sub-entries still hold another area's captions.
    SubMenuRow* r = k <= m_visibleSubs ? subRow(k) : nullptr;
    // Returns the uncut caption stored as 'fullText', not the label's possibly shortened text.
    return r ? r->caption()->property("fullText").toString() : QString();
}

int MenuColumn::rowOfArea(const QString& areaKey) const {
    // Rows count from 1, and 0 means no match.
    for (int i = 1; i <= rowCount(); ++i)
        if (areaKeyOfRow(i) == areaKey)
            return i;
    return 0;
}

bool MenuColumn::subPanelVisible() const {
    return !m_altMenuBack->isHidden();
}

void MenuColumn::MenuAc(int item) {
    // The current sub-entry is cleared.
    if (SubMenuRow* current = subRow(AltMenuInd))
        current->setSelected(false, false);
    AltMenuInd = 0;

    const QColor white(Qt::white);
    // Folding needs the panel shown and the same item; if the panel is hidden, the same item opens
    // it again below.
    if (subPanelVisible() && item == UstMenuInd) {
        // The expanded entry is clicked again: it folds and stays current.
        m_altMenuBack->hide();
        if (MenuRow* r = row(item))
            r->setPicture(MenuRow::Picture::Selected);
        // Rows are restacked without the panel and the height shrinks to the rows alone;
        // UstMenuInd keeps its value.
        int running = 0;
        for (int i = 1; i <= rowCount(); ++i) {
            placeRow(i, running);
            running += kRowHeight;
        }
        setMenuHeight(running);
        ScrollAyarla();
        return;
    }

    m_altMenuBack->hide();
    // Any other item, including 0 for none, becomes current and the panel is rebuilt.
    UstMenuInd = item;
    m_visibleSubs = 0;
    int running = 0;
    for (int i = 1; i <= rowCount(); ++i) {
        MenuRow* r = m_rows[i];
        placeRow(i, running);
        running += kRowHeight;
        // Each row's catalogueTag points back into the stored catalogue.
        const CatalogueEntry& entry = m_catalogue.entries[r->catalogueTag];
        if (i != item) {
            r->setPicture(MenuRow::Picture::Plain);
            setTextColour(r->caption(), captionColour(entry.colour));
            continue;
        }
        const auto subs = m_catalogue.subEntriesAt(r->catalogueTag);
        // An area with more sub-entries than the pool shows only the first poolSize.
        const int m = std::min(int(subs.size()), poolSize());
        // The panel here already ends where the scroll bar begins.
        const int limit = menuWidth();
        for (int k = 1; k <= poolSize(); ++k) {
            SubMenuRow* sub = m_subRows[k];
            // Pool rows past this area's count are hidden.
            if (k > m) {
                sub->hide();
                continue;
            }
            const CatalogueEntry& s = subs[k - 1];
            QLabel* label = sub->caption();
            const QString full = shownCaption(s.caption);
            // A caption too long for the panel is cut with "…"; the tooltip and screen readers
            // get it whole.
            const int room = limit - kSubCaptionLeft - kSubCaptionRightMargin;
            // Example: with menuWidth at 250 pixels, room is 250 - 26 - 6 = 218 pixels, and a
            // caption wider than that is shortened to fit.
            const bool cut = label->fontMetrics().horizontalAdvance(full) > room;
            label->setText(cut ? label->fontMetrics().elidedText(full, Qt::ElideRight, room) : full);
            label->setProperty("fullText", full);
            label->adjustSize();
            setTextColour(label, captionColour(s.colour));
            sub->setToolTip(cut ? full : QString());
            sub->setAccessibleName(full);
            sub->setGeometry(0, tw((k - 1) * kSubRowHeight), menuWidth(), tw(kSubRowHeight));
            sub->show();
        }
        // An area without sub-entries is shown as selected, with no panel.
        if (m == 0) {
            r->setPicture(MenuRow::Picture::Selected);
        } else {
            // The panel is 20 twips shorter than its m rows, so it clips the bottom of the last
            // pool row; the rows that follow start right under it.
            const int panelHeight = m * kSubRowHeight - 20;
            // m_panelTop records where the panel starts, for keepSubEntryVisible.
            m_panelTop = running;
            m_altMenuBack->setGeometry(0, tw(running), menuWidth(), tw(panelHeight));
            m_altMenuBack->setAccessibleName(r->caption()->text());
            m_altMenuBack->show();
            // Raised so it paints over the menu panel's other children.
            m_altMenuBack->raise();
            r->setPicture(MenuRow::Picture::Expanded);
            running += panelHeight;
            m_visibleSubs = m;
        }
        // The chosen row's caption turns white on its dark picture.
        setTextColour(r->caption(), white);
    }
    setMenuHeight(running);
    ScrollAyarla();

    // When the chosen row's top lies above the visible part, the column scrolls back to it: a row
    // top of 300 twips with a scroll value of 50 (500 twips) sets the value to 30.
    if (item > 0 && item <= rowCount() && m_rowTop[item] < 10 * m_scroll->value())
        m_scroll->setValue(m_rowTop[item] / 10);
}

void MenuColumn::markSubEntry(int k) {
    // The old selection is cleared before the new one is marked; k > 0 also shows the arrow
    // marker.
    if (SubMenuRow* previous = subRow(AltMenuInd))
        previous->setSelected(false, false);
    if (SubMenuRow* r = subRow(k))
        r->setSelected(true, k > 0);
    AltMenuInd = k;
}

void MenuColumn::keepSubEntryVisible(int k) {
    // Nothing happens for the area's own row or when the column does not scroll.
    if (k == 0 || m_scroll->isHidden())
        return;
    // Positions are in twips, counted from the menu panel's top.
    const int top = m_panelTop + (k - 1) * kSubRowHeight;
    const int bottom = top + kSubRowHeight;
    const int visibleTop = 10 * m_scroll->value();
    const int visibleBottom = visibleTop + clientHeightTwips();
    // The column moves by one page within the range, not straight to the entry, so a distant entry
    // can stay out of view after one call.
    if (bottom > visibleBottom)
        m_scroll->setValue(std::min(m_scroll->maximum(), m_scroll->value() + m_scroll->pageStep()));
    else if (top < visibleTop)
        m_scroll->setValue(std::max(0, m_scroll->value() - m_scroll->pageStep()));
}

void MenuColumn::ScrollAyarla() {
    const int client = clientHeightTwips();
    const int barWidth = m_scroll->sizeHint().width();
    // Example: a 6000-twip menu in a 4500-twip column gives a maximum of (6000 - 4500) / 10 = 150,
    // where the menu's last 4500 twips show; a page is the column less one row.
    if (m_menuHeight > client) {
        m_scroll->setGeometry(width() - barWidth, 0, barWidth, height());
        m_scroll->setPageStep((client - kRowHeight) / 10);
        m_scroll->setMaximum((m_menuHeight - client) / 10);
        m_scroll->show();
    } else {
        // When everything fits, the value returns to 0 so the panel sits at the top.
        m_scroll->setValue(0);
        m_scroll->setMaximum(0);
        m_scroll->hide();
    }
    // The panel is moved even when the value did not change, since the height may have.
    placeMenuBack();
}

void MenuColumn::resizeEvent(QResizeEvent*) {
    // Each row keeps its height and takes the new width.
    m_menuBack->resize(menuWidth(), tw(m_menuHeight));
    for (int i = 1; i <= rowCount(); ++i)
        m_rows[i]->resize(menuWidth(), m_rows[i]->height());
    m_altMenuBack->resize(menuWidth(), m_altMenuBack->height());
    for (int k = 1; k <= poolSize(); ++k)
        m_subRows[k]->resize(menuWidth(), m_subRows[k]->height());
    ScrollAyarla();
}

void MenuColumn::wheelEvent(QWheelEvent* event) {
    if (m_scroll->isHidden())
        return;
    // One wheel notch of 120 units moves three small steps, up for a positive delta; a partial
    // notch rounds down to 0 steps.
    const int steps = event->angleDelta().y() / 120;
    m_scroll->setValue(std::clamp(m_scroll->value() - steps * 3 * kSmallStep, 0, m_scroll->maximum()));
    event->accept();
}

// ---------------------------------------------------------------- keyboard

void MenuColumn::focusInEvent(QFocusEvent* event) {
    // Without a valid key row, the mark starts on the current area, or on row 1 when none is
    // current.
    if (!row(m_keyRow))
        m_keyRow = UstMenuInd > 0 ? UstMenuInd : 1;
    showKeyMark();
    QWidget::focusInEvent(event);
}

void MenuColumn::focusOutEvent(QFocusEvent* event) {
    // The marks are drawn only while the column has focus, so refreshing them here hides them.
    showKeyMark();
    QWidget::focusOutEvent(event);
}

void MenuColumn::showKeyMark() {
    // A sub-entry mark needs its area still open.
    if (m_keyRow != UstMenuInd || !subPanelVisible() || m_keySub > m_visibleSubs)
        m_keySub = 0;
    const bool shown = hasFocus();
    for (int i = 1; i <= rowCount(); ++i)
        m_rows[i]->setKeyMark(shown && i == m_keyRow && m_keySub == 0);
    for (int k = 1; k <= poolSize(); ++k)
        m_subRows[k]->setKeyMark(shown && m_keySub == k);
    // Scrolls toward the marked sub-entry.
    if (m_keySub > 0)
        keepSubEntryVisible(m_keySub);
}

void MenuColumn::moveKeyMark(int step) {
    const bool open = m_keyRow == UstMenuInd && subPanelVisible();
    // Example: with area 2 open and 3 sub-entries, Down from row 2 goes to sub-entries 1, 2 and 3,
    // then to row 3; Up from row 3 comes back to sub-entry 3 of row 2.
    if (step > 0) {
        if (open && m_keySub < m_visibleSubs)
            ++m_keySub; // into and down the open area
        else if (m_keyRow < rowCount()) {
            // At the last row with no sub-entry below, Down stays put.
            ++m_keyRow;
            m_keySub = 0;
        }
    } else if (m_keySub > 0) {
        --m_keySub; // back up to the area's own row at 0
    } else if (m_keyRow > 1) {
        --m_keyRow;
        m_keySub = m_keyRow == UstMenuInd && subPanelVisible() ? m_visibleSubs : 0;
    }
    showKeyMark();
}

void MenuColumn::keyPressEvent(QKeyEvent* event) {
    // Without a valid key row, the keys go to QWidget.
    if (!row(m_keyRow)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool open = m_keyRow == UstMenuInd && subPanelVisible();
    switch (event->key()) {
    case Qt::Key_Down:
        moveKeyMark(+1);
        break;
    case Qt::Key_Up:
        moveKeyMark(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_keySub > 0)
            emit subEntryClicked(m_keySub);
        else
            emit topLevelClicked(m_keyRow);
        break;
    case Qt::Key_Right:
        // Right opens a closed area's row only; on an open area it does nothing.
        if (m_keySub == 0 && !open)
            emit topLevelClicked(m_keyRow);
        break;
    case Qt::Key_Left:
        if (m_keyRow == UstMenuInd && subPanelVisible()) {
            m_keySub = 0;
            MenuAc(m_keyRow); // folds the open area, which stays current
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A view or window the choice opened may have taken the focus: a top-level row keeps it
    // here so the user can go on into its sub-entries.
    if (m_keySub == 0 && event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)
        setFocus(Qt::OtherFocusReason);
    showKeyMark();
}

} // namespace velora
