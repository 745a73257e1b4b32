/*
 * Shows a small progress window and runs the shared spreadsheet export on the interface thread.
 * sendListToSpreadsheet turns a list request into a row count and a build step.
 * sendWorkbookToSpreadsheet checks for entries, asks the user, shows GonderExcel while the build
 * reports each row, then delivers the workbook and reports the result. visibleRows collects from a
 * tree widget the rows a request needs.
 */
#include "collections/ui/gonder_excel.h"

#include "shell/document_opener.h"
#include "widgets/progress_bar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace velora {

GonderExcel::GonderExcel(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("GonderExcel"));
    setWindowTitle(QStringLiteral("Excele Gönder"));
    m_text = new QLabel(QStringLiteral("Liste Excel'e Gönderiliyor"), this);
    m_text->setObjectName(QStringLiteral("Label1"));
    m_bar = new ProgressBar(this);
    m_bar->setObjectName(QStringLiteral("Bar"));
    m_bar->setMinimum(0);
    m_bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    setFixedSize(360, 90);
}

void GonderExcel::setText(const QString& text) {
    m_text->setText(text);
    if (isVisible())
        repaint();
}

void GonderExcel::setMaximum(int maximum) {
    m_bar->setMaximum(maximum);
}

void GonderExcel::setValue(int value) {
    m_bar->setValue(value);
}

void GonderExcel::showCentred() {
    // Centres on the parent's top-level window, else on the primary screen's free area, else on an
    // 800 by 600 rect. In that last case area.center() is (399, 299) and a 360 by 90 window's
    // rect().center() is (179, 44), so the window moves to (220, 255).
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        over ? over->geometry()
             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                 : QRect(0, 0, 800, 600));
    move(area.center() - rect().center());
    show();
    repaint();
}

std::vector<QStringList> visibleRows(const QTreeWidget* list, const QList<int>& columns) {
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(list->topLevelItemCount()));
    // Walks top-level items only, in their current shown order, so a sorted list exports sorted.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        cells.reserve(columns.size());
        for (int c : columns)
            cells << item->text(c);
        rows.push_back(std::move(cells));
    }
    return rows;
}

QString sendListToSpreadsheet(AppContext& context, const ListExportRequest& request, QWidget* parent) {
    // Passes no confirmed step. The build lambda captures request and context by reference, which
    // holds because it runs before this call returns.
    return sendWorkbookToSpreadsheet(
        context, static_cast<int>(request.rows.size()), listExportTitle(request), {},
        [&](const std::function<void(int)>& progress) {
            return buildListWorkbook(request, context.settings->makerWeb(), progress);
        },
        parent);
}

QString sendWorkbookToSpreadsheet(AppContext& context, int entries, const QString& title,
                                  const std::function<void()>& confirmed,
                                  const std::function<Workbook(const std::function<void(int)>&)>& build,
                                  QWidget* parent) {
    Dialogs& dialogs = *context.dialogs;
    // Zero or negative entries stop here with an error message and an empty return, before any
    // question is asked.
    if (entries <= 0) {
        dialogs.message(QStringLiteral("Microsoft Excel'e gönderilecek öğe bulunamadı."), MessageIcon::Error,
                        QStringLiteral("Hata"));
        return {};
    }
    if (dialogs.question(QStringLiteral("Liste Excele Gönderilecektir.\r\nDevam etmek istiyormusunuz?"),
                         MessageIcon::Question, QStringLiteral("Excele Gönder")) == Answer::No)
        return {};
    if (confirmed)
        confirmed();

    auto progress = std::make_unique<GonderExcel>(parent);
    // The unique_ptr owns the window, so closing it must not delete it as well.
    progress->setAttribute(Qt::WA_DeleteOnClose, false);
    progress->setMaximum(entries);
    progress->showCentred();
    progress->setText(QStringLiteral("Excel Çağırılıyor."));

    progress->setText(QStringLiteral("İlk değerler atanıyor"));
    progress->setText(QStringLiteral("Veriler aktarılıyor"));
    // The build calls back with each row number, moving the bar toward the maximum set from
    // entries.
    Workbook workbook = build([&progress](int row) { progress->setValue(row); });
    progress->setText(QStringLiteral("Son değerler atanıyor."));

    // Written whether or not a spreadsheet program is there to show it.
    const WorkbookDelivery delivery = deliverWorkbook(context, workbook, title);
    // The progress window is destroyed before the delivery report, so any message appears without
    // it.
    progress.reset();
    reportWorkbookDelivery(context, delivery, QStringLiteral("Liste Excel'e Aktarılamadı."));
    // Only an opened or saved workbook counts as written; any other status returns an empty path.
    const bool written = delivery.status == WorkbookDelivery::Status::Opened ||
                         delivery.status == WorkbookDelivery::Status::Saved;
    return written ? delivery.path : QString();
}

} // namespace velora
