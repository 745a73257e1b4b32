#pragma once

#include "shell/shell_hooks.h"
#include "support/fake_context.h"

#include <QAbstractButton>
#include <QColor>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

namespace velora::test {

// The main window as the document lists see it.
class ListsShell : public ShellHooks {
public:
    // Tests assign this field before a load or an activation to steer the views'
    // breadcrumb-dependent behaviour.
    QString breadcrumb = QStringLiteral("Tarife Mevzuatı");
    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return breadcrumb; }
    QString breadcrumbCaption() const override { return breadcrumb; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return {}; }
    bool offline() const override { return false; }
};

inline QTreeWidget* listOf(QWidget* view, const char* name = "Liste") {
    return view->findChild<QTreeWidget*>(QString::fromLatin1(name));
}

inline QAbstractButton* buttonOf(QWidget* view, const char* name) {
    return view->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// The texts of one column, top to bottom.
inline QStringList columnTexts(const QTreeWidget* list, int column = 0) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

inline bool isGrey(const QTreeWidgetItem* item, int column = 0) {
    // Grey means exactly RGB 128,128,128; any other shade counts as not grey.
    return item->foreground(column).color() == QColor(128, 128, 128);
}

} // namespace velora::test
