/*
 * Shows the user's kept decisions in a dialog, newest first, and lets them delete chosen ones or
 * export all of them. reload reads the decisions file under the data root and stores the entries
 * reversed in m_decisions, so list row i is always m_decisions[i]; removeChosen depends on that
 * match. Removing asks first, rewrites the file through removeDecisions, reloads and emits
 * decisionsChanged. Exporting turns the order back to file order and hands a workbook to the
 * document opener. The constructor ends with reload, so the dialog is filled when it opens.
 */
#include "suggest/ui/kararlarim.h"

#include "core/failure_place.h"
#include "platform/dialogs.h"
#include "shell/document_opener.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velora {

using namespace Qt::Literals::StringLiterals;

Kararlarim::Kararlarim(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    setObjectName(u"KararlarimPenceresi"_s);
    setWindowTitle(u"Kararlarım"_s);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(u"KararListesi"_s);
    m_list->setAccessibleName(u"Kararlarım"_s);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({u"Eşyanın tanımı"_s, u"GTİP"_s, u"Tarih"_s});
    m_list->setColumnWidth(0, 360);
    // Wide enough for the longest dotted code, plus a margin.
    m_list->setColumnWidth(1, m_list->fontMetrics().horizontalAdvance(u"8888.88.88.88.88"_s) + 16);
    m_status = new QLabel(this);
    m_status->setObjectName(u"KararDurum"_s);
    m_status->setAccessibleName(u"Durum"_s);
    m_status->setWordWrap(true);
    m_remove = new QPushButton(u"&Sil"_s, this);
    m_remove->setObjectName(u"KararSil"_s);
    m_remove->setAccessibleName(u"Seçili kararları sil"_s);
    auto* exportButton = new QPushButton(u"&Dışa Aktar"_s, this);
    exportButton->setObjectName(u"KararDisaAktar"_s);
    exportButton->setAccessibleName(u"Kararları Excel'e aktar"_s);
    auto* close = new QPushButton(u"&Kapat"_s, this);
    close->setObjectName(u"KararKapat"_s);
    connect(m_remove, &QPushButton::clicked, this, &Kararlarim::removeChosen);
    connect(exportButton, &QPushButton::clicked, this, &Kararlarim::exportAll);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_remove);
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(720, 400);
    reload();
}

QString Kararlarim::statusText() const {
    return m_status->text();
}

void Kararlarim::reload() {
    // A damaged file can still yield the entries read before the fault, so the value is used even
    // when failure is set.
    const Result<std::vector<suggest::Decision>> read = suggest::readDecisions(m_context.dataRoot);
    // Reversed so the file's last entry becomes the top row.
    m_decisions.assign(read.value.rbegin(), read.value.rend());
    m_list->clear();
    for (const suggest::Decision& d : m_decisions) {
        auto* item = new QTreeWidgetItem({d.phrase, d.code, d.decided.toString(u"dd.MM.yyyy HH:mm"_s)});
        item->setToolTip(0, d.phrase);
        m_list->addTopLevelItem(item);
    }
    // Gives keyboard users a current row at once.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // A missing file is not reported as damage: it simply shows "0 karar.".
    if (read.failure && read.failure->number != ErrFileNotFound)
        m_status->setText(
            u"Kararlar dosyası bozuk; okunabilen %1 karar gösteriliyor. "_s.arg(m_decisions.size()) +
            failurePlace(*read.failure));
    else
        m_status->setText(u"%1 karar."_s.arg(m_decisions.size()));
}

void Kararlarim::removeChosen() {
    std::vector<suggest::Decision> chosen;
    for (QTreeWidgetItem* item : m_list->selectedItems())
        chosen.push_back(m_decisions[static_cast<size_t>(m_list->indexOfTopLevelItem(item))]);
    if (chosen.empty())
        return;
    // The default answer is No, and any answer but Yes cancels.
    if (m_context.dialogs->question(u"Seçili %1 karar silinsin mi?"_s.arg(chosen.size()),
                                    MessageIcon::Question, u"Kararlarım"_s, Answer::No) != Answer::Yes)
        return;
    const Result<int> removed = suggest::removeDecisions(m_context.dataRoot, chosen);
    // On failure, the list is not reloaded and no signal is sent.
    if (removed.failure) {
        m_context.dialogs->message(u"Kararlar silinemedi.\r\n"_s + failurePlace(*removed.failure),
                                   MessageIcon::Error, u"Kararlarım"_s);
        return;
    }
    // The file is reread so the list shows what actually remains. The signal tells listeners that
    // the decisions changed.
    reload();
    emit decisionsChanged();
}

void Kararlarim::exportAll() {
    // Reversed back, so the workbook lists decisions in the order the file holds them.
    const std::vector<suggest::Decision> inFileOrder(m_decisions.rbegin(), m_decisions.rend());
    const OpenResult opened =
        saveAndOpenWorkbook(m_context, suggest::decisionsWorkbook(inFileOrder), u"Kararlarım"_s);
    // Only a failed open is reported; every other status passes silently.
    if (opened.status == OpenResult::Status::Failed)
        m_context.dialogs->message(u"Hata #%1: %2"_s.arg(opened.errorNumber).arg(opened.description),
                                   MessageIcon::Error, u"Kararlarım"_s);
}

} // namespace velora
