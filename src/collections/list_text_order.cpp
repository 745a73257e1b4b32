#include "collections/list_text_order.h"

#include <QCollator>
#include <QLocale>

namespace velora {

namespace {
const QCollator& turkishCollator() {
    // One per thread: QCollator instances are not meant to be shared across threads.
    thread_local const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}
} // namespace

int compareListText(QStringView a, QStringView b) {
    return turkishCollator().compare(a, b);
}

QCollatorSortKey listTextSortKey(const QString& text) {
    return turkishCollator().sortKey(text);
}

} // namespace velora
