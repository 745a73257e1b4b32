/*
 * A goods-index lookup window. The typed word is folded, saved to the search history and searched
 * through the goods index files listed when the window was built, filling a three-column list. A
 * search with no rows may run again on its word-by-word terms after a question. finish() then
 * resorts, restores the title and selects the first row. The current row's three texts give the
 * code that the two buttons, a double-click or Enter on the list hand to the shell's tarifeAc or
 * btbAc. Column widths are restored on construction and stored on close.
 */
#include "tariff/ui/find_esya.h"

#include "collections/ui/list_view_support.h"
#include "core/text_rules.h"
#include "shell/ui/list_helpers.h"
#include "tariff/goods_index.h"
#include "tariff/word_search.h"
#include "widgets/loose_box.h"
#include "widgets/progress_bar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velora {

namespace {

const QString kCaption = QString::fromUtf8("Eşya Fihristine Göre Tarife Tespiti");

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Sizes in this window are given in twips and turned into pixels at the widget's horizontal
// logical DPI.
int twips(const QWidget* w, int value) {
    return twipsToPixels(value, w->logicalDpiX());
}

} // namespace

FindEsya::FindEsya(AppContext& context, ShellHooks& shell, QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell) {
    setObjectName(QStringLiteral("FindEsya"));
    setWindowTitle(kCaption);

    m_word = new QComboBox(this);
    m_word->setObjectName(QStringLiteral("Kelime"));
    m_word->setEditable(true);
    // With NoInsert, pressing Enter never adds the typed text to the box's list.
    m_word->setInsertPolicy(QComboBox::NoInsert);
    m_word->setAccessibleName(s("Eşya İsmi"));
    m_wordCaption = new QLabel(s("Eşya İsmi :"), this);
    m_wordCaption->setObjectName(QStringLiteral("Label1"));
    m_wordCaption->setBuddy(m_word);
    m_find = makeFlatButton(QStringLiteral("Command1"), s("Bul"), this);
    m_loose = makeLooseBox(this);
    m_hint = new QLabel(s("Aramak istediğiniz kelimeyi Yazıp \"Bul\" Düğmesine tıklayınız."), this);
    m_hint->setObjectName(QStringLiteral("Label4"));
    m_bar = new ProgressBar(this);
    m_bar->setObjectName(QStringLiteral("Bar"));
    m_bar->setAccessibleName(s("Arama ilerlemesi"));
    m_bar->setTextVisible(false);
    m_bar->hide();

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("Liste"));
    m_list->setAccessibleName(s("Eşya listesi"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({s("Eşya İsmi"), s("Armonize No"), s("İlgili Mevzuat / İzahname")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnWidth(0, twips(this, 5000));
    m_list->setColumnWidth(1, twips(this, 1600));
    m_list->header()->setStretchLastSection(false);
    m_sorting = new ListSorting(m_list);

    m_chosen = new QLabel(this);
    m_chosen->setObjectName(QStringLiteral("Label3"));
    m_chosen->setWordWrap(true);
    m_tariff = makeFlatButton(QStringLiteral("Command3"), s("Tarife Cetveline Git"), this);
    m_btb = makeFlatButton(QStringLiteral("Command4"), s("Btb Sorgula"), this);

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("List1"));
    m_files->hide();
    // The file names are read once here and kept in a hidden list. Every pass() searches the files
    // that list holds, through indexFiles().
    m_files->addItems(tariff::goodsIndexFiles(m_context.dataRoot));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_wordCaption);
    searchRow->addWidget(m_word, 1);
    searchRow->addWidget(m_find);
    searchRow->addWidget(m_loose);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_chosen, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(twips(this, 120));
    buttons->addWidget(m_tariff);
    buttons->addWidget(m_btb);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    const int margin = twips(this, 120);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addLayout(searchRow);
    layout->addWidget(m_hint);
    layout->addWidget(m_bar);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    // The first keys typed after the window opens go into the search box, whoever focuses it.
    setFocusProxy(m_word);
    setTabOrder(m_word, m_find);
    setTabOrder(m_find, m_loose);
    setTabOrder(m_loose, m_list);
    setTabOrder(m_list, m_tariff);
    setTabOrder(m_tariff, m_btb);

    connect(m_find, &QAbstractButton::clicked, this, &FindEsya::search);
    // The search shown is searched again with the other folding.
    connect(m_loose, &QCheckBox::toggled, this, [this] {
        if (m_searched && !m_word->currentText().isEmpty())
            search();
    });
    connect(m_tariff, &QAbstractButton::clicked, this, &FindEsya::goToTariff);
    connect(m_btb, &QAbstractButton::clicked, this, &FindEsya::goToBtb);
    connect(m_list, &QTreeWidget::itemClicked, this, &FindEsya::chooseEntry);
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { chooseEntry(item); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &FindEsya::goToTariff);
    // Enter is caught in eventFilter() on the list, the combo box and its line edit, because the
    // line edit gets the key while typing.
    m_list->installEventFilter(this);
    m_word->installEventFilter(this);
    if (m_word->lineEdit())
        m_word->lineEdit()->installEventFilter(this);

    load_search_history(m_word, QStringLiteral("esya.log"), m_context.dataRoot);
    // Cleared after the history is loaded, so the box opens empty.
    m_word->setEditText(QString());
    keep_column_widths(this, m_list, false, m_context.dataRoot);
    // Set after the stored widths are applied, so column 2 always opens at this width.
    m_list->setColumnWidth(2, twips(this, 2000));
    // Codes in the code and the reference columns show whole; every header its text.
    keepColumnsReadable(m_list, {1, 2});
    resize(twips(this, 10500), twips(this, 7500));
}

void FindEsya::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus goes back to the search box each time the window is shown, not only the first time.
    m_word->setFocus(Qt::ActiveWindowFocusReason);
}

QStringList FindEsya::indexFiles() const {
    QStringList files;
    for (int i = 0; i < m_files->count(); ++i)
        files << m_files->item(i)->text();
    return files;
}

void FindEsya::setWord(const QString& word) {
    m_word->setEditText(word);
}

void FindEsya::runSearch() {
    // This goes through the button's clicked signal, the same path as a click by the user.
    m_find->click();
}

void FindEsya::search() {
    const QString typed = m_word->currentText();
    // An empty box only shows a message: nothing is saved, searched or cleared.
    if (typed.isEmpty()) {
        m_context.dialogs->message(tariff::kEmptyPhraseMessage, MessageIcon::Information, s("Hata"));
        m_word->setFocus();
        return;
    }
    const QString folded = turkishFold(typed);
    // Marks that a search was made, so toggling the loose box afterwards searches again.
    m_searched = true;
    save_search_history(m_word, QStringLiteral("esya.log"), folded, m_context.dataRoot);
    setWindowTitle(kCaption + QStringLiteral(" (") + folded + QLatin1Char(')'));

    // On a failed pass, the rows read before the failure stay listed, and finish() leaves the
    // focus where it is.
    if (!pass(QStringList{folded})) {
        finish(false);
        return;
    }
    if (m_list->topLevelItemCount() == 0) {
        const QStringList terms = tariff::wordByWordTerms(folded);
        // The question is asked only when the word splits into terms, with No as the default. A
        // Yes runs a second pass, which clears the empty first result.
        if (!terms.isEmpty()) {
            const Answer answer =
                m_context.dialogs->question(tariff::goodsWordByWordQuestion(m_word->currentText()),
                                            MessageIcon::Question, tariff::kNoResultTitle, Answer::No);
            if (answer == Answer::Yes && !pass(terms)) {
                finish(false);
                return;
            }
        }
    }
    finish(true);
}

bool FindEsya::pass(const QStringList& terms) {
    m_list->clear();
    const QStringList files = indexFiles();
    m_bar->setValue(0);
    // At least 1, so an empty file list still gives the bar a valid range.
    m_bar->setMaximum(qMax(1, static_cast<int>(files.size())));
    m_bar->show();
    tariff::GoodsSearchOptions options;
    options.folding = m_loose->isChecked() ? Folding::Loose : Folding::Turkish;
    const tariff::GoodsSearchOutcome outcome = tariff::searchGoods(
        m_context.dataRoot, files, terms,
        [this](int filesDone) {
            m_bar->setValue(filesDone);
            // repaint() draws at once, because searchGoods() runs on this thread and control does
            // not return to the event loop until it finishes.
            m_bar->repaint();
        },
        nullptr, options);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(outcome.entries.size()));
    for (const tariff::GoodsEntry& entry : outcome.entries)
        items << new ListItem(QStringList{entry.name, entry.hsNumber, entry.reference});
    // Entries are added even when the outcome carries a failure, so a partial result is shown.
    m_list->addTopLevelItems(items);
    return !outcome.failure;
}

void FindEsya::finish(bool moveFocus) {
    // Re-applies the list's current sort to the new rows before the first row is selected.
    m_sorting->resort();
    // Toggled from the keyboard, the check box keeps the focus for the next toggle.
    if (moveFocus && !m_loose->hasFocus()) {
        m_word->setFocus();
        if (m_word->lineEdit())
            m_word->lineEdit()->selectAll();
    }
    m_bar->hide();
    const int rows = m_list->topLevelItemCount();
    m_hint->setText(tariff::goodsResultText(rows));
    // Drops the folded word that search() put into the title.
    setWindowTitle(kCaption);
    if (rows > 0) {
        QTreeWidgetItem* first = m_list->topLevelItem(0);
        m_list->setCurrentItem(first);
        chooseEntry(first);
    } else {
        m_chosen->clear();
    }
}

void FindEsya::chooseEntry(QTreeWidgetItem* item) {
    // Null is ignored, since currentItemChanged can pass null when the list is cleared.
    if (item)
        m_chosen->setText(item->text(0));
}

QString FindEsya::chosenCode() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return {};
    // The code is built from the three column texts of the current row as they are shown.
    return tariff::goodsCode({item->text(0), item->text(1), item->text(2)});
}

void FindEsya::goToTariff() {
    if (!m_list->currentItem())
        return;
    // The code is read before the window is minimized and the main window comes forward.
    const QString code = chosenCode();
    m_shell.activateMainWindow();
    showMinimized();
    m_shell.tarifeAc(code, QString(), 2);
}

void FindEsya::goToBtb() {
    if (!m_list->currentItem())
        return;
    const QString code = chosenCode();
    m_shell.activateMainWindow();
    showMinimized();
    m_shell.btbAc(code, QString());
}

bool FindEsya::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_list) {
                goToTariff();
                return true;
            }
            // The line edit is checked as well as the combo box, because it is the widget that
            // holds the focus while typing.
            if (watched == m_word || watched == m_word->lineEdit()) {
                search();
                // Returning true consumes Enter, so the combo box does not act on it as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindEsya::closeEvent(QCloseEvent* event) {
    // Stores the current column widths; this is the counterpart of the call in the constructor,
    // which passes false.
    keep_column_widths(this, m_list, true, m_context.dataRoot);
    QWidget::closeEvent(event);
}

void FindEsya::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}

} // namespace velora
