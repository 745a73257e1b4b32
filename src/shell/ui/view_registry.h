#pragma once

#include "platform/app_context.h"
#include "shell/shell_hooks.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

namespace velora {

// Operations the dispatcher calls on the child views it shows. A view implements the ones it has.
class DocumentListView {
public:
    virtual ~DocumentListView() = default;
    // Hepsi: title + list file; BirLink: title + document path (both relative to the data root).
    virtual void ListeyiYenile(const QString& title, const QString& file) = 0;
};

class CategoryBrowserView {
public:
    virtual ~CategoryBrowserView() = default;
    virtual void selectCategoryPosition(int position) = 0;    // 0 = "(Tümü)"
    virtual bool selectCategoryName(const QString& name) = 0; // false: no such category, unchanged
    virtual void focusCategoryCombo() = 0;
    virtual void loadSource(int /*source*/) {} // YEkleri only
};

class FavouritesSource {
public:
    virtual ~FavouritesSource() = default;
    virtual void AddFavorities() = 0;
};

// Child views by name ("Hepsi", "BirLink", "Teblig", "Genelge", "Khk", "Ticaret", "YEkleri",
// "Tasarruflu", "Favorities", ...). Each subsystem registers its views from main() through its
// own register function, so the shell does not depend on the view classes.
class ViewRegistry {
public:
    using Factory = std::function<QWidget*(AppContext& context, ShellHooks& shell, QWidget* parent)>;

    void add(const QString& name, Factory factory) { m_factories.insert(name, std::move(factory)); }
    bool has(const QString& name) const { return m_factories.contains(name); }
    // nullptr when no view of that name is registered. The widget's objectName is the view name.
    QWidget* create(const QString& name, AppContext& context, ShellHooks& shell, QWidget* parent) const {
        auto it = m_factories.find(name);
        if (it == m_factories.end())
            return nullptr;
        QWidget* view = (*it)(context, shell, parent);
        if (view)
            view->setObjectName(name);
        return view;
    }

private:
    QHash<QString, Factory> m_factories;
};

} // namespace velora
