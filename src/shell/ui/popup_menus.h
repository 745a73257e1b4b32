#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QMenu;
class QWidget;

namespace velora {

class Main;

// The pop-up menus the views open: ptarife, pcopym, presim, pfavorities, pfavorite2,
// pfavorities3 and Yardims. The start window owns them; their items act on the main window and
// on the tool windows that are loaded (an item whose window is not loaded does nothing).
class PopupMenus : public QObject {
    Q_OBJECT
public:
    explicit PopupMenus(QWidget* owner);
    ~PopupMenus() override;
    void attach(Main* main) { m_main = main; }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    void popup(const QString& name, const QPoint& globalPos);

private:
    QMenu* add(const QString& name);
    void build();
    QHash<QString, QMenu*> m_menus;
    QPointer<QWidget> m_owner;
    Main* m_main = nullptr;
};

} // namespace velora
