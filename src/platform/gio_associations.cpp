// GIO before any Qt header: GIO uses the name `signals`, which Qt defines as a keyword.
#include <gio/gio.h>

#include "platform/gio_associations.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace velora::gio {

namespace {
// Lets unique_ptr free GLib-allocated strings, so every early return releases them.
struct GFreeDeleter {
    void operator()(gchar* p) const { g_free(p); }
};
struct GUnrefDeleter {
    void operator()(gpointer p) const { g_object_unref(p); }
};
using GString_ = std::unique_ptr<gchar, GFreeDeleter>;

using AppInfo = std::unique_ptr<GAppInfo, GUnrefDeleter>;

// Guesses the content type from the name alone (no data, size 0), so the file need not exist; an
// uncertain guess is still used.
AppInfo defaultAppInfo(const QString& fileName) {
    const QByteArray name = QFile::encodeName(QFileInfo(fileName).fileName());
    if (name.isEmpty())
        return {};
    gboolean uncertain = FALSE;
    const GString_ type(g_content_type_guess(name.constData(), nullptr, 0, &uncertain));
    if (!type || g_content_type_is_unknown(type.get()))
        return {};
    // FALSE asks for any default application, not only one that accepts URIs; the returned
    // reference is released by GUnrefDeleter.
    return AppInfo(g_app_info_get_default_for_type(type.get(), FALSE));
}

} // namespace

// Can be true while defaultApplicationForFileName returns "", since the executable is not searched
// here.
bool hasDefaultApplicationForFileName(const QString& fileName) {
    return defaultAppInfo(fileName) != nullptr;
}

QString defaultApplicationForFileName(const QString& fileName) {
    const AppInfo app = defaultAppInfo(fileName);
    if (!app)
        return {};
    const char* executable = g_app_info_get_executable(app.get());
    if (!executable || !*executable)
        return {};
    // Resolves a bare executable name against PATH; null, hence "", when not found.
    const GString_ full(g_find_program_in_path(executable));
    if (!full)
        return {};
    return QFile::decodeName(full.get());
}

} // namespace velora::gio
