/*
 * A tariff code typed into the GTİP boxes and a period from the list start an import or export
 * risk search. The search builds a SearchPlan, checks that its files exist, and runs runSearch on
 * a worker thread. The returned SearchOutcome fills the risk list and the rate list. Every search
 * gets a new id and a fresh cancel flag, so a result from an older search is dropped and closing
 * the window sets the flag the reading tests. Selecting a row shows its note, and its reference
 * decides what the document action opens. RiskAramaF reads and lists one chapter's rate lines the
 * same way.
 */
#include "risk/ui/risk_arama.h"

#include "collections/ui/gonder_excel.h"
#include "collections/ui/list_view_support.h"
#include "core/paths.h"
#include "risk/risk_export.h"
#include "shell/document_opener.h"
#include "shell/ui/list_helpers.h"
#include "shell/ui/twips.h"
#include "shell/ui/yardim.h"
#include "update/update_check.h"
#include "widgets/balloon_tip.h"
#include "widgets/gtip_boxes.h"
#include "widgets/progress_bar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace velora {

namespace {

// Item data roles: the prepared note is stored on column 0, the reference on column 1, and the
// row's index into m_riskRows or m_rateRows on column 0.
constexpr int kNoteRole = Qt::UserRole;
constexpr int kRefRole = Qt::UserRole + 1;
constexpr int kRowRole = Qt::UserRole + 2;

// The pale yellow base of the note boxes, and the blue of the explanatory text shown while a
// search runs.
const QColor kNoteBackground(0xFF, 0xFF, 0xC0);
const QColor kSearchingBlue(0x00, 0x00, 0xC0);

// Maps a row colour to a screen colour. ButtonText follows the application palette, so it changes
// with the theme. A value outside the enum falls through to black.
QColor screenColour(risk::RowColour c) {
    switch (c) {
    case risk::RowColour::ButtonText:
        return QApplication::palette().color(QPalette::ButtonText);
    case risk::RowColour::DarkRed:
        return QColor(0x80, 0x00, 0x00);
    case risk::RowColour::Navy:
        return QColor(0x00, 0x00, 0x80);
    case risk::RowColour::Green:
        return QColor(0x00, 0x80, 0x00);
    case risk::RowColour::Purple:
        return QColor(0x80, 0x00, 0x80);
    case risk::RowColour::Olive:
        return QColor(0x80, 0x80, 0x00);
    case risk::RowColour::Red:
        return QColor(0xFF, 0x00, 0x00);
    }
    return Qt::black;
}

// The first row of a record gets the closed-folder icon, and every following row of that record
// gets the file icon.
QIcon rowIcon(bool first) {
    return QApplication::style()->standardIcon(first ? QStyle::SP_DirClosedIcon : QStyle::SP_FileIcon);
}

// The object name is what findChild and the event filter look for. A label created empty, such as
// Command3 before a search, takes its object name as its accessible name.
QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAccessibleName(text.isEmpty() ? name : text);
    return l;
}

// The header row of the two lists is one title over the whole list (the other headers are
// blank): it is drawn across the list, not cut at the end of the code column.
class TitleHeader : public QHeaderView {
public:
    // The header settings are made here, before makeList adjusts them, so that list's later calls
    // override these defaults.
    explicit TitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setProperty("titleAcrossList", true);
        // As the list's own header is set up.
        setSectionsMovable(true);
        setSectionsClickable(true);
        setStretchLastSection(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    // Each section is drawn as a frame with its text cleared. The only visible text is the single
    // title that paintEvent draws afterwards.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        option.text.clear();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }
    void paintEvent(QPaintEvent* event) override {
        QHeaderView::paintEvent(event);
        // The title is the header text of logical column 0. With no model or an empty title, only
        // the blank section frames remain.
        const QString title = model() ? model()->headerData(0, orientation()).toString() : QString();
        if (title.isEmpty())
            return;
        QPainter painter(viewport());
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        // The title area runs from column 0's left edge plus the header margin to the viewport's
        // right edge minus the margin. It is cut with an ellipsis only when the whole list is
        // narrower than the title.
        const QRect across = viewport()->rect().adjusted(sectionViewportPosition(0) + margin, 0, -margin, 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(across, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(title, Qt::ElideRight, across.width()));
    }
};

// Builds either list with a TitleHeader. Column 0 holds the code, column 1 the description, column
// 2 the hidden group number, and column 3, on the risk list only, the criterion.
QTreeWidget* makeList(const QString& name, int columns, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setHeader(new TitleHeader(list));
    list->setObjectName(name);
    list->setAccessibleName(name);
    list->setColumnCount(columns);
    // Every row is a top-level item, so no expand decoration is needed.
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMouseTracking(true);
    // Only the first header carries text. TitleHeader draws it across the whole list and leaves
    // the others blank.
    QStringList headers(columns, QString());
    headers[0] =
        u"İthalatta Tarife Pozisyonu ile belirlenmiş Risk Kriterleri /  Rejim Kararına Göre Vergi Oranları"_s;
    list->setHeaderLabels(headers);
    // This undoes the last-section stretch set by TitleHeader, so the description column (1) takes
    // the spare width instead of the last column.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list->setColumnWidth(0, 212);
    list->setColumnHidden(2, true); // the group number
    // The header row is one long title; the code column holds the widest code after its icon.
    keepColumnsReadable(list, {0}, false, list->style()->pixelMetric(QStyle::PM_SmallIconSize) + 6);
    return list;
}

// A file that could not be read whole: its name, the line, what broke, and that the rows before it
// are shown.
QString readFailureText(const Failure& f) {
    // Only the file name is shown, not its folder. A missing file gets a one-line message. Any
    // other fault reports its line and description and says that the rows before it are listed.
    const QString file = QFileInfo(f.file).fileName();
    if (f.number == ErrFileNotFound)
        return u"\"%1\" dosyası bulunamadı."_s.arg(file);
    return u"\"%1\" dosyası okunurken hata oluştu (satır %2): %3\r\nO noktaya kadar bulunan kayıtlar listelendi."_s
        .arg(file)
        .arg(f.line)
        .arg(f.description);
}

// The opening text of the note box, shown centred in black. Its leading blank lines push it down
// into the box.
QString startNote() {
    return u"\r\n\r\n\r\nAraştıracağınız Gümrük Tarife Pozisyon numarasını üst kısımdaki ilgili \r\n"
           u"hücrelere yazdıktan sonra işlem tercih edin.\r\n"_s;
}

// Shown centred in blue from the start of a search until a row is selected.
QString searchingNote() {
    return u"\r\nAraştırdığınız GTİP ile ilgili olarak herhangi bir RİSK KRİTERİ bulunması halinde bir üst "
           u"pencerede buna ilişkin GTİP’ler sıralanacaktır (bulunmaması halinde sadece alt pencerede gümrük "
           u"vergi oranları çıkacaktır). İlk sıradakinin üzerinin tıklanması veya klavyedeki aşağı ok tuşuna "
           u"basılması durumunda her birinin mevzuat açıklamasını kısaca takip edebilirsiniz.\r\n\r\n"
           u"Bir alt pencerede ise, araştırılan GTİP ile ilgili olarak İthalat Rejim Kararı’na göre Gümrük "
           u"Vergi oranları veya 474 Sayılı Kanuna göre Kanuni Vergi Oranları belirecektir."_s;
}

} // namespace

// The periods run from the current year down to risk::kFirstPeriod, newest first, and index 0
// selects the current year. The context clock is used when present, otherwise the system date.
RiskArama::RiskArama(AppContext& context, ShellHooks& shell, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context), m_shell(shell) {
    setObjectName(u"RiskArama"_s);
    setWindowTitle(QString::fromUtf8(risk::text::kTitle));
    setMinimumSize(tw(10500), tw(8500));
    buildControls();
    // Opening: the periods, the data date, the criterion column in second place.
    const int year = m_context.clock ? m_context.clock->now().date().year() : QDate::currentDate().year();
    for (int y = year; y >= risk::kFirstPeriod; --y)
        m_period->addItem(QString::number(y));
    m_period->setCurrentIndex(0);
    // The data date is the installed update's date followed by a space. When the update record
    // cannot be read, the label stays empty.
    const Result<InstalledUpdate> installed = readInstalledUpdate(m_context.dataRoot);
    m_dataDate->setText(installed.ok() ? installed.value.date + u' ' : QString());
    // Moves logical column 3 (the criterion) into visual second place, before the description.
    // Items still write the criterion to column 3.
    m_riskList->header()->moveSection(3, 1);
    setNoteText(startNote(), true, Qt::black);
    evaluateButtons();
    layOut();
    setWindowState(Qt::WindowMaximized);
}

// A worker still reading holds its own shared copies of the flag and the outcome, so setting the
// flag stops the read between records without touching freed memory.
RiskArama::~RiskArama() {
    if (m_cancel)
        m_cancel->store(true);
}

void RiskArama::buildControls() {
    m_heading = makeLabel(u"Label1"_s, QString::fromUtf8(risk::text::kTitle), this);
    QFont big = m_heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_heading->setFont(big);

    // Arrow keys move between the code boxes. Each box is named by its position for screen
    // readers.
    m_boxes = new GtipBoxes(this);
    m_boxes->setArrowNavigation(true);
    for (int i = 0; i < GtipBoxes::kCount; ++i)
        m_boxes->box(i)->setAccessibleName(u"GTİP kutusu %1"_s.arg(i + 1));
    m_period = new QComboBox(this);
    m_period->setObjectName(u"Combo1"_s);
    m_period->setAccessibleName(u"Dönem"_s);
    m_openTariff = new QCheckBox(u"Tarife Cetvelini Aç"_s, this);
    m_openTariff->setObjectName(u"Check1"_s);
    m_openTariff->setChecked(true);
    // A hidden check box holds the twelve-digit mode. onikiliAra sets it before running the import
    // search, startSearch passes it to runSearch, and it is cleared after every search and
    // whenever a search cannot start.
    m_twelve = new QCheckBox(this);
    m_twelve->setObjectName(u"Check2"_s);
    m_twelve->hide();

    m_import = makeFlatButton(u"Command1"_s, u"İthalatta Risk Kritiği"_s, this);
    m_export = makeFlatButton(u"Command2"_s, u"İhracatta Risk Kritiği"_s, this);
    // A hidden default button. Return in a code box and the window's Enter shortcuts click it, and
    // it runs the import search. Disabling it during a search makes Enter do nothing.
    m_default = new QPushButton(this);
    m_default->setObjectName(u"Command9"_s);
    m_default->hide();
    m_document = makeFlatButton(u"Command5"_s, u"Mevzuat Metnini Aç"_s, this);
    m_toTariff = makeFlatButton(u"XPButton5"_s, u"Tarife Cetveline Git"_s, this);
    m_table = makeFlatButton(u"Command7"_s, u"Kritikleri Tabloya Çevir"_s, this);
    m_chapter = makeFlatButton(u"XPButton7"_s, u"Fasıl Bazında Vergi Oranları"_s, this);
    m_twelveSearch = makeFlatButton(u"XPButton10"_s, u"12'li GTIP li Ara"_s, this);
    auto* archive = makeFlatButton(u"XPButton8"_s, u"Kıymet, Menşe ve Tarife için Bey.Arşivi"_s, this);
    auto* interest = makeFlatButton(u"XPButton4"_s, u"KaçakEMTVarakası ve Faiz Hesaplamaları"_s, this);
    auto* banned = makeFlatButton(u"Command6"_s, u"İhracı Yasak, Ön İzne Bağlı Mallar Tablosu"_s, this);
    auto* kkdf = makeFlatButton(u"XPButton2"_s, u"KKDF Uygulaması"_s, this);
    auto* bandrol = makeFlatButton(u"XPButton3"_s, u"Bandrol Ücretleri"_s, this);
    auto* meursing = makeFlatButton(u"XPButton1"_s, u"Meursing Tablosu"_s, this);
    auto* dictionary = makeFlatButton(u"XPButton9"_s, u"Ing- Türkçe Ter. Sözlüğü"_s, this);
    auto* help = makeFlatButton(u"XPButton6"_s, u"Yardım"_s, this);
    // The help picture is not a button. The event filter turns a mouse release on it into a click
    // on XPButton6.
    auto* helpPicture = new QLabel(this);
    helpPicture->setObjectName(u"Image1"_s);
    helpPicture->setAccessibleName(u"Yardım"_s);
    helpPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    helpPicture->setCursor(Qt::PointingHandCursor);
    helpPicture->installEventFilter(this);
    // These stay off until they have something to act on. Row selection enables the document and
    // tariff buttons, Bitir enables the table button, and a 16-character risk row enables the
    // twelve-digit search.
    for (QAbstractButton* b : {m_document, m_toTariff, m_table, m_twelveSearch})
        b->setEnabled(false);
    // The chapter-rates button is shown only after an import search, which also sets the chapter
    // in its tooltip.
    m_chapter->hide();

    m_riskTitle = makeLabel(u"Command3"_s, QString(), this);
    m_rateTitle = makeLabel(u"Command4"_s, QString(), this);
    // The object names "Ithalat" and "Ihracat" are kept as they stand. The risk list has four
    // columns, and the rate list three.
    m_riskList = makeList(u"Ithalat"_s, 4, this);
    m_riskList->setColumnWidth(3, 141);
    m_riskList->setAccessibleName(u"Risk kriterleri"_s);
    m_rateList = makeList(u"Ihracat"_s, 3, this);
    m_rateList->setAccessibleName(u"Gümrük vergi oranları"_s);
    m_note = new QTextEdit(this);
    m_note->setObjectName(u"Text1"_s);
    m_note->setAccessibleName(u"Mevzuatla İlgili Açıklama"_s);
    m_note->setReadOnly(true);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette notePalette = m_note->palette();
    notePalette.setColor(QPalette::Base, kNoteBackground);
    m_note->setPalette(notePalette);
    m_dataDate = makeLabel(u"Label5"_s, QString(), this);
    m_dataDate->setAccessibleName(u"Veri tarihi"_s);

    // A floating frame over the window, outside any layout. It is centred on the window by
    // resizeEvent and AramaYapStart.
    m_progressFrame = new QFrame(this);
    m_progressFrame->setObjectName(u"Frame1"_s);
    m_progressFrame->setFrameShape(QFrame::Box);
    m_progressFrame->setAutoFillBackground(true);
    auto* frameLayout = new QVBoxLayout(m_progressFrame);
    frameLayout->addWidget(new QLabel(u"Aranıyor..."_s, m_progressFrame));
    m_bar = new ProgressBar(m_progressFrame);
    m_bar->setObjectName(u"Bar"_s);
    m_bar->setAccessibleName(u"Arama ilerlemesi"_s);
    m_bar->setRange(0, 100);
    frameLayout->addWidget(m_bar);
    m_progressFrame->resize(tw(4500), tw(900));
    m_progressFrame->hide();
    // Advances the bar by one every 100 ms and wraps to 0 at the maximum. With the range 0..100,
    // one sweep takes about ten seconds, whatever the search's real progress.
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(100);
    connect(m_progressTimer, &QTimer::timeout, this,
            [this] { m_bar->setValue(m_bar->value() >= m_bar->maximum() ? 0 : m_bar->value() + 1); });
    // Single-shot, 500 ms after the tariff is opened on a wrong-code answer in Bitir. It then
    // opens the tariff comparison tool window.
    m_compareTimer = new QTimer(this);
    m_compareTimer->setObjectName(u"KarsilastirmaTimer"_s);
    m_compareTimer->setSingleShot(true);
    m_compareTimer->setInterval(500);
    connect(m_compareTimer, &QTimer::timeout, this,
            [this] { m_shell.openToolWindow(u"TarifeKarsilastirma"_s); });

    // The risk list's pop-up menu. Its single action is the twelve-digit search, which is enabled
    // together with the button.
    m_menu = new QMenu(this);
    m_twelveAction = m_menu->addAction(u"12'li GTIP li Ara"_s, this, &RiskArama::onikiliAra);
    m_twelveAction->setObjectName(u"onikiliara"_s);
    m_twelveAction->setEnabled(false);

    // Layout: the code row, the lists and the note on the left, the button column on the right.
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(makeLabel(u"Label2"_s, u"GTİP"_s, this));
    codeRow->addWidget(m_boxes);
    codeRow->addSpacing(tw(300));
    codeRow->addWidget(makeLabel(u"Label3"_s, u"Dönem"_s, this));
    codeRow->addWidget(m_period);
    codeRow->addWidget(m_openTariff);
    codeRow->addStretch(1);
    codeRow->addWidget(m_dataDate);

    // The rate title, the twelve-digit button and the rate list sit in one panel, so a plan with a
    // hidden rate list hides all three with one call, and layOut can size them as a unit.
    m_ratePanel = new QWidget(this);
    auto* rateLayout = new QVBoxLayout(m_ratePanel);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    auto* rateHead = new QHBoxLayout;
    rateHead->addWidget(m_rateTitle, 1);
    rateHead->addWidget(m_twelveSearch);
    rateLayout->addLayout(rateHead);
    rateLayout->addWidget(m_rateList, 1);

    m_listsLayout = new QVBoxLayout;
    m_listsLayout->addWidget(m_heading);
    m_listsLayout->addLayout(codeRow);
    m_listsLayout->addWidget(m_riskTitle);
    m_listsLayout->addWidget(m_riskList, 1);
    m_listsLayout->addWidget(m_ratePanel);
    m_listsLayout->addWidget(m_note);

    auto* buttons = new QVBoxLayout;
    for (QAbstractButton* b : {m_import, m_export, m_document, m_toTariff, m_table, m_chapter, archive,
                               interest, banned, kkdf, bandrol, meursing, dictionary, help}) {
        // Every button in the column is at least tw(3300) wide, or wider when its caption needs
        // it.
        b->setMinimumWidth(std::max(tw(3300), b->sizeHint().width()));
        buttons->addWidget(b);
    }
    buttons->addWidget(helpPicture, 0, Qt::AlignHCenter);
    buttons->addStretch(1);

    auto* main = new QHBoxLayout(this);
    main->addLayout(m_listsLayout, 1);
    main->addLayout(buttons);

    // Keyboard order: boxes, period, the two searches, the lists, the note, the other buttons.
    QWidget* order[] = {m_boxes->box(0),
                        m_boxes->box(1),
                        m_boxes->box(2),
                        m_boxes->box(3),
                        m_boxes->box(4),
                        m_period,
                        m_openTariff,
                        m_import,
                        m_export,
                        m_riskList,
                        m_twelveSearch,
                        m_rateList,
                        m_note,
                        m_document,
                        m_toTariff,
                        m_table,
                        m_chapter,
                        archive,
                        interest,
                        banned,
                        kkdf,
                        bandrol,
                        meursing,
                        dictionary,
                        help};
    // Chains each widget to the next, so Tab follows the array from the first box to Help.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Wiring.
    connect(m_boxes, &GtipBoxes::boxChanged, this, [this](int) { evaluateButtons(); });
    // Return in any code box goes through the hidden default button, so it starts an import search
    // only when that button is enabled.
    connect(m_boxes, &GtipBoxes::returnPressed, this, [this](int) { m_default->click(); });
    connect(m_period, &QComboBox::currentIndexChanged, this, [this](int) { evaluateButtons(); });
    connect(m_import, &QAbstractButton::clicked, this, &RiskArama::Command1_Click);
    connect(m_default, &QAbstractButton::clicked, this, &RiskArama::Command1_Click);
    connect(m_export, &QAbstractButton::clicked, this, &RiskArama::Command2_Click);
    // Window-wide Return and Enter shortcuts. They click the default button only while it is
    // enabled, which is never during a search.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            if (m_default->isEnabled())
                m_default->click();
        });
    }
    connect(m_document, &QAbstractButton::clicked, this, &RiskArama::documentAction);
    connect(m_toTariff, &QAbstractButton::clicked, this, &RiskArama::tarifeCetvelineGit);
    connect(m_twelveSearch, &QAbstractButton::clicked, this, &RiskArama::onikiliAra);
    connect(m_chapter, &QAbstractButton::clicked, this, &RiskArama::chapterRates);
    // The export runs only after a Yes answer to the confirmation question.
    connect(m_table, &QAbstractButton::clicked, this, [this] {
        if (m_context.dialogs->question(u"Liste Excele Gönderilecektir.\r\nDevam etmek istiyormusunuz?"_s,
                                        MessageIcon::Question, u"Excele Gönder"_s) == Answer::Yes)
            ExceleGonder();
    });
    // The archive button starts the valuation program with the single argument /kymt.
    connect(archive, &QAbstractButton::clicked, this, [this] { startValuationTool({u"/kymt"_s}); });
    const std::pair<QAbstractButton*, QString> documents[] = {
        {interest, u"Dosyalar\\Diğerleri\\Gecikme Faiz ve Zammının Yıllara göre oranları.doc"_s},
        {banned, u"Dosyalar\\İhracat\\İhracı Yasak ve Ön İzne Bağlı Mallara İlişkin Tebliğ 96-31.doc"_s},
        {kkdf, u"Dosyalar\\Diğerleri\\Kaynak Kullanımını Destekleme Fonu Hakkında 6 Sayılı Tebliğ.doc"_s},
        {bandrol, u"Dosyalar\\Diğerleri\\Bandrol.Doc"_s}};
    for (const auto& [button, path] : documents)
        connect(button, &QAbstractButton::clicked, this, [this, path] { open_document(m_context, path); });
    // The Meursing window is also brought out of a minimised or maximised state, when the shell
    // returns a widget.
    connect(meursing, &QAbstractButton::clicked, this, [this] {
        if (auto* w = qobject_cast<QWidget*>(m_shell.openToolWindow(u"Meursing"_s)))
            w->showNormal();
    });
    connect(dictionary, &QAbstractButton::clicked, this, [this] { m_shell.openToolWindow(u"Dictionary"_s); });
    // The help window deletes itself when closed, so each click makes a new one.
    connect(help, &QAbstractButton::clicked, this, [this] {
        auto* y = new Yardim(this);
        y->setAttribute(Qt::WA_DeleteOnClose);
        y->setText(helpText());
        y->show();
    });

    // currentItemChanged covers keyboard moves, and itemClicked covers clicks on the row that is
    // already current. Both refresh the note through the same handler.
    connect(m_riskList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { riskRowClicked(item); });
    connect(m_riskList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { riskRowClicked(item); });
    connect(m_rateList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { rateRowClicked(item); });
    connect(m_rateList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { rateRowClicked(item); });
    // The pop-up menu of the risk list: right mouse button or the keyboard's menu key.
    m_riskList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from viewport to screen coordinates.
    connect(m_riskList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_menu->popup(m_riskList->viewport()->mapToGlobal(pos)); });
    for (QTreeWidget* list : {m_riskList, m_rateList}) {
        // A double-click on any row runs the document action on the reference stored by the row's
        // selection handler.
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem*, int) { documentAction(); });
        // The viewports are watched for hover tooltips and to record whether a mouse release
        // landed on a row.
        list->viewport()->installEventFilter(this);
    }
}

// ---- layout ------------------------------------------------------------------------------------

void RiskArama::layOut() {
    // With the rate panel shown, the panel and the note get fixed heights and the risk list takes
    // the rest. Without it, the note's fixed height is released and the risk list and note share
    // the space 3:2.
    if (m_ratePanel->isVisibleTo(this)) {
        m_listsLayout->setStretchFactor(m_riskList, 1);
        m_listsLayout->setStretchFactor(m_note, 0);
        m_ratePanel->setFixedHeight(tw(2800));
        m_note->setFixedHeight(tw(1935));
    } else {
        // The note takes 0.4 of the height below the top of the risk list.
        m_note->setMinimumHeight(0);
        m_note->setMaximumHeight(QWIDGETSIZE_MAX);
        m_listsLayout->setStretchFactor(m_riskList, 3);
        m_listsLayout->setStretchFactor(m_note, 2);
    }
}

void RiskArama::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The floating progress frame is recentred on every resize, since no layout places it.
    m_progressFrame->move(rect().center() - m_progressFrame->rect().center());
}

void RiskArama::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only a tariff window this window opened itself (m_ownTariff) follows it when maximised or
    // minimised. A tariff window that was already open is left alone.
    if (event->type() == QEvent::WindowStateChange && (isMaximized() || isMinimized()) && m_ownTariff &&
        m_ownTariff->isVisible())
        m_ownTariff->showMinimized();
}

void RiskArama::closeEvent(QCloseEvent* event) {
    // Stops a running read, closes the tariff window this window opened, and hides any balloon.
    // When m_meUnloadToEnd is still set, closing this window ends the program.
    if (m_cancel)
        m_cancel->store(true);
    if (m_ownTariff && m_ownTariff->isVisible())
        m_ownTariff->close();
    BalloonTip::hideBalloon();
    event->accept();
    if (m_meUnloadToEnd)
        m_shell.endProgram();
}

// ---- input ---------------------------------------------------------------------------------------

void RiskArama::setCodeBox(int index, const QString& text) {
    // An index outside the boxes is ignored. Otherwise one box is replaced, the others are kept,
    // and the search buttons are re-evaluated.
    if (index < 0 || index >= GtipBoxes::kCount)
        return;
    gtip::Boxes boxes = m_boxes->boxes();
    boxes[static_cast<size_t>(index)] = text;
    m_boxes->setBoxes(boxes);
    evaluateButtons();
}

void RiskArama::setPeriodText(const QString& year) {
    const int i = m_period->findText(year);
    if (i >= 0) // a year the list does not offer leaves the period as it is
        m_period->setCurrentIndex(i);
}

void RiskArama::evaluateButtons() {
    const QString year = m_period->currentText();
    // A search button is enabled only when the first box holds exactly four characters and one of
    // its period's files exists. For example, "8471" with only the year's rate file present
    // enables the import search.
    const bool four = m_boxes->box(0)->text().size() == 4;
    const QString& root = m_context.dataRoot;
    m_import->setEnabled(four && (fileExists(root, risk::RiskDosyasiAdi(risk::Mode::Import, year)) ||
                                  fileExists(root, risk::OranDosyasiAdi(year))));
    m_export->setEnabled(four && (fileExists(root, risk::RiskDosyasiAdi(risk::Mode::Export, year)) ||
                                  fileExists(root, risk::KanuniVergiDosyasiAdi(year))));
    // The export caption changes with the period.
    m_export->setText(risk::exportButtonCaption(year));
}

// ---- searches ------------------------------------------------------------------------------------

void RiskArama::Command1_Click() {
    // Ignored while a search is running.
    if (searching())
        return;
    // A short first box gets an error message. The re-evaluation then leaves the import button off
    // and the search does not start.
    if (m_boxes->box(0)->text().size() < 4)
        m_context.dialogs->message(QString::fromUtf8(risk::text::kFourDigits), MessageIcon::Error, u"Hata"_s);
    evaluateButtons();
    if (!m_import->isEnabled()) {
        // Clears a pending twelve-digit request, so it does not carry over to the next search.
        m_twelve->setChecked(false);
        return;
    }
    startSearch(risk::Mode::Import);
}

void RiskArama::Command2_Click() {
    // Runs the same checks as Command1_Click for the export search. The twelve-digit flag is not
    // touched here.
    if (searching())
        return;
    if (m_boxes->box(0)->text().size() < 4)
        m_context.dialogs->message(QString::fromUtf8(risk::text::kSixDigits), MessageIcon::Error, u"Hata"_s);
    evaluateButtons();
    if (!m_export->isEnabled())
        return;
    startSearch(risk::Mode::Export);
}

void RiskArama::startSearch(risk::Mode mode) {
    const risk::SearchPlan plan = risk::planSearch(mode, m_period->currentText());
    // A missing file stops the search before anything on screen changes; only the twelve-digit
    // flag is cleared.
    if (auto missing = risk::missingFileMessage(m_context.dataRoot, plan)) {
        m_twelve->setChecked(false);
        m_context.dialogs->message(*missing, MessageIcon::Error);
        return;
    }
    m_mode = mode;
    m_riskTitle->setText(plan.riskTitle);
    m_rateTitle->setText(plan.rateTitle);
    m_heading->setText(plan.heading);
    const gtip::Boxes boxes = m_boxes->boxes();
    const risk::GtipSorgu query(boxes);
    m_query = query.dotted();
    setWindowTitle(m_query);
    // Both completion flags start unset. Bitir restores input only when both become set.
    m_flags = u"00"_s;
    if (mode == risk::Mode::Import) {
        m_chapterRateFile = plan.rateFile;
        // The tooltip begins with the chapter's two digits, which chapterRates reads back. For
        // example, a first box of "0401" gives "04. Fasıl…".
        m_chapter->setToolTip(boxes[0].left(2) + u". Fasıl Rejim Kararına Göre Gümrük Vergi Oranları"_s);
        m_chapter->show();
    } else {
        m_chapter->hide();
    }
    m_ratePanel->setVisible(plan.rateVisible);
    layOut();
    // Disables input and clears the lists before the worker starts, so nothing can act on the old
    // rows.
    AramaYapStart();
    m_twelveSearch->setEnabled(false);
    m_twelveAction->setEnabled(false);

    // The files are read off the interface thread; the rows come back in reading order.
    if (m_cancel)
        m_cancel->store(true);
    // The previous search's flag was set just above. This search gets a fresh flag, so the old
    // worker stops and the new one is not stopped with it.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    // The outcome is shared by the worker and the finished handler, so it lives until whichever of
    // them ends last.
    auto outcome = std::make_shared<risk::SearchOutcome>();
    // searchDone compares this id with m_searchId, so only the latest search's result reaches the
    // lists.
    const quint64 id = ++m_searchId;
    // The data root, twelve-digit mode and user name are copied out of the widgets here, so the
    // worker thread reads no widget.
    const QString root = m_context.dataRoot;
    const bool twelve = m_twelve->isChecked();
    const QString user = m_shell.officialUseName();
    auto cancel = m_cancel;
    QThread* worker =
        QThread::create([=] { *outcome = risk::runSearch(root, plan, boxes, twelve, user, cancel.get()); });
    // The finished signal reaches this window's thread through a queued connection, so searchDone
    // runs on the interface thread.
    connect(worker, &QThread::finished, this, [this, outcome, id] { searchDone(outcome, id); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

// Locks the code boxes, the period and every search-related button, and shows the progress frame.
// It clears the lists, the stored rows and the selected code and reference, so later actions
// cannot use the previous search's data.
void RiskArama::AramaYapStart() {
    for (QLineEdit* e : m_boxes->edits())
        e->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_import, m_export, m_document, m_table, m_chapter,
                                                      m_period, m_default})
        w->setEnabled(false);
    m_bar->setValue(0);
    m_progressFrame->move(rect().center() - m_progressFrame->rect().center());
    m_progressFrame->show();
    m_progressFrame->raise();
    m_progressTimer->start();
    m_riskList->clear();
    m_rateList->clear();
    m_riskRows.clear();
    m_rateRows.clear();
    m_selectedCode.clear();
    m_selectedRef.clear();
    setNoteText(searchingNote(), true, kSearchingBlue);
}

void RiskArama::searchDone(const std::shared_ptr<risk::SearchOutcome>& outcome, quint64 searchId) {
    // A result from a search replaced by a newer one is dropped.
    if (searchId != m_searchId)
        return;
    // The rows are moved out of the outcome, which is not used again.
    m_riskRows = std::move(outcome->risk);
    m_rateRows = std::move(outcome->rate);
    // A wrong code is reported only when the rate file was read to its end and no rate row begins
    // with the query.
    m_wrongCode = outcome->wrongCode();
    fillList(m_riskList, m_riskRows, true);
    fillList(m_rateList, m_rateRows, false);
    m_twelve->setChecked(false);
    // Each broken file gets its own message, with its error number in the title.
    for (const Failure& f : outcome->failures)
        m_context.dialogs->message(readFailureText(f), MessageIcon::Error,
                                   u"Hata #"_s + QString::number(f.number));
    // One worker fills both lists, so both completion flags are set together here.
    Bitir(1);
    Bitir(2);
    if (m_mode == risk::Mode::Import) {
        // After an import search, the tariff can be placed beside this window. Selecting the first
        // risk row shows that row's note through riskRowClicked.
        if (m_openTariff->isChecked())
            placeTariffBeside();
        if (m_riskList->topLevelItemCount() > 0) {
            m_riskList->setFocus();
            m_riskList->setCurrentItem(m_riskList->topLevelItem(0));
        }
    }
    emit searchFinished();
}

void RiskArama::fillList(QTreeWidget* list, const std::vector<risk::RiskRow>& rows, bool riskList) {
    // Updates are off while the items are built in a list and added in one call. This keeps long
    // result lists from repainting once per row.
    list->setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const risk::RiskRow& r = rows[i];
        auto* item = new QTreeWidgetItem;
        item->setText(0, r.code);
        item->setText(1, r.description);
        // The archive row has no group number, so its hidden group cell stays empty.
        item->setText(2, r.archive ? QString() : QString::number(r.group));
        const QColor colour = screenColour(r.colour());
        item->setForeground(0, colour);
        item->setForeground(1, colour);
        // The criterion is written only on the first row of a record in the risk list. The
        // following rows of that record leave it blank.
        if (riskList && r.firstOfRecord) {
            item->setText(3, r.criterion);
            item->setForeground(3, r.archive ? colour : screenColour(r.colour()));
        }
        item->setIcon(0, rowIcon(r.firstOfRecord));
        item->setData(0, kNoteRole, r.note);
        item->setData(1, kRefRole, r.reference);
        // Stores the row's index into the rows vector, so an item can be traced back to its
        // RiskRow.
        item->setData(0, kRowRole, static_cast<int>(i));
        items << item;
    }
    list->addTopLevelItems(items);
    // Criterion names are shown whole ("TAREKS Ürün Güvenliği ve Denetimi"), never cut.
    if (riskList)
        list->setColumnWidth(
            3, std::max(list->columnWidth(3), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(3)));
    list->setUpdatesEnabled(true);
}

void RiskArama::Bitir(int n) {
    // Sets completion flag n; for example, Bitir(1) turns "00" into "10". Everything below runs
    // only once the flags read "11".
    m_flags[n - 1] = u'1';
    if (m_flags != u"11")
        return;
    for (QLineEdit* e : m_boxes->edits())
        e->setEnabled(true);
    m_period->setEnabled(true);
    m_default->setEnabled(true);
    // The table export is offered only when at least one of the two lists has rows.
    m_table->setEnabled(m_riskList->topLevelItemCount() > 0 || m_rateList->topLevelItemCount() > 0);
    evaluateButtons();
    m_progressTimer->stop();
    m_progressFrame->hide();
    m_chapter->setEnabled(true);
    if (!m_wrongCode) {
        activateWindow();
        return;
    }
    const Answer answer = m_context.dialogs->question(risk::text::wrongCodeQuestion(), MessageIcon::Question,
                                                      QString::fromUtf8(risk::text::kWrongCodeTitle));
    // A Yes answer opens the tariff on the first two boxes joined with a dot, such as "8471" and
    // "30" giving "8471.30". The comparison tool then opens half a second later.
    if (answer == Answer::Yes) {
        const gtip::Boxes b = m_boxes->boxes();
        m_shell.tarifeAc(b[0] + u'.' + b[1], m_period->currentText(), 3);
        m_compareTimer->start();
    } else {
        activateWindow();
    }
}

// The tariff lookup beside this window, on the same code and period.
void RiskArama::placeTariffBeside() {
    // Records whether a tariff window was already visible, so m_ownTariff takes only a window
    // opened here. The 1024×768 rectangle is used only when the window has no screen.
    const bool wasOpen = tariffWindow() && tariffWindow()->isVisible();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Leaves the maximised state and keeps the left part of the screen, tw(6255) narrower and
    // tw(600) shorter than it, but never below the window's minimum size.
    setWindowState(Qt::WindowNoState);
    setGeometry(screen.left(), screen.top(), std::max(minimumWidth(), screen.width() - tw(6255)),
                std::max(minimumHeight(), screen.height() - tw(600)));
    const gtip::Boxes b = m_boxes->boxes();
    // The tariff opens on the five boxes joined without separators.
    m_shell.tarifeAc(b[0] + b[1] + b[2] + b[3] + b[4], m_period->currentText(), 0);
    QWidget* tariff = tariffWindow();
    if (!tariff)
        return;
    if (!wasOpen)
        m_ownTariff = tariff;
    tariff->setWindowState(Qt::WindowNoState);
    // Beside this window when the screen leaves the tariff window room for its codes, headers and
    // buttons; otherwise at that width against the screen's right edge, over this window.
    const int readable =
        std::min(screen.width(),
                 std::max(tw(3000), std::max(tariff->minimumSizeHint().width(), tariff->minimumWidth())));
    int left = frameGeometry().right() + 1;
    if (screen.right() + 1 - left < readable)
        left = screen.right() + 1 - readable;
    // The window's frame is counted in, so its right edge stays on the screen.
    // (a window not yet framed by the window manager takes this window's frame as its measure).
    const int frame =
        std::max({0, tariff->frameGeometry().width() - tariff->width(), frameGeometry().width() - width()});
    // The tariff window takes this window's top and height, and its width runs to the screen's
    // right edge less the frame.
    tariff->setGeometry(left, geometry().top(), screen.right() + 1 - left - frame, height());
    tariff->raise();
    if (auto* list = tariff->findChild<QTreeWidget*>(u"Liste"_s)) {
        // The tariff window keeps the code column as wide as its codes need, and gives the
        // description the rest of its list.
        list->setColumnWidth(0, tw(1500));
    }
}

QWidget* RiskArama::tariffWindow() const {
    // Returns the first top-level widget named "Tarife", or null when none is open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Tarife")
            return w;
    return nullptr;
}

// ---- rows ----------------------------------------------------------------------------------------

void RiskArama::setNoteText(const QString& text, bool centred, const QColor& colour) {
    // Line breaks are normalised to \n for plain text. The alignment and colour are then merged
    // over the whole document, so every paragraph carries them, not only the first.
    m_note->clear();
    m_note->setTextColor(colour);
    m_note->setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    QString shown = text;
    shown.replace(u"\r\n"_s, u"\n"_s);
    m_note->setPlainText(shown);
    QTextCursor all(m_note->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    all.mergeBlockFormat(block);
    QTextCharFormat chars;
    chars.setForeground(colour);
    all.mergeCharFormat(chars);
}

void RiskArama::riskRowClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    // Records a hit on the risk list and enables the document and tariff actions. The row's note
    // is shown left-aligned in black.
    m_riskHit = true;
    m_document->setEnabled(true);
    m_toTariff->setEnabled(true);
    setNoteText(item->data(0, kNoteRole).toString(), false, Qt::black);
    m_selectedRef = item->data(1, kRefRole).toString();
    m_selectedCode = item->text(0);
    {
        // Clears the rate list with its signals blocked, so rateRowClicked does not run and
        // overwrite the selected code and reference.
        const QSignalBlocker block(m_rateList);
        m_rateList->clearSelection();
        m_rateList->setCurrentItem(nullptr);
    }
    // Only a dotted twelve-digit code is 16 characters long (for example "8471.30.00.00.00"), and
    // only then is the twelve-digit search offered.
    const bool twelve = m_selectedCode.size() == 16 && !searching();
    m_twelveSearch->setEnabled(twelve);
    m_twelveAction->setEnabled(twelve);
}

void RiskArama::rateRowClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    // Unlike a risk row, a rate row does not enable the tariff button. Its note is combined with
    // the row's description through notWithFootnote.
    m_rateHit = true;
    m_document->setEnabled(true);
    m_selectedRef = item->data(1, kRefRole).toString();
    m_selectedCode = item->text(0);
    {
        const QSignalBlocker block(m_riskList);
        m_riskList->clearSelection();
        m_riskList->setCurrentItem(nullptr);
    }
    setNoteText(risk::notWithFootnote(item->data(0, kNoteRole).toString(), item->text(1)), false, Qt::black);
}

void RiskArama::documentAction() {
    const QString ref = m_selectedRef;
    // The kind of the selected reference decides the action. With no reference, nothing happens.
    switch (risk::classifyReference(ref)) {
    case risk::RefKind::None:
        return;
    case risk::RefKind::BtbList:
        // A BTB reference brings the main window forward, minimises this one, and opens the BTB
        // search on the selected code.
        m_shell.activateMainWindow();
        showMinimized();
        m_shell.btbAc(m_selectedCode, QString());
        return;
    case risk::RefKind::Restricted:
    case risk::RefKind::Document:
        open_document(m_context, ref);
        return;
    // A tariff reference takes its period from the reference itself and opens the tariff on the
    // selected code.
    case risk::RefKind::Tariff:
        m_shell.activateMainWindow();
        showMinimized();
        m_shell.tarifeAc(m_selectedCode, risk::tariffReferencePeriod(ref), 2);
        return;
    case risk::RefKind::Spreadsheet:
        open_spreadsheet(m_context, ref);
        return;
    case risk::RefKind::Archive: {
        // The archive action uses the code of the risk list's last row, or an empty code when the
        // list is empty. The reference decides whether the import or the export archive option is
        // passed.
        const int last = m_riskList->topLevelItemCount() - 1;
        const QString code = last >= 0 ? m_riskList->topLevelItem(last)->text(0) : QString();
        const QString option =
            ref == QLatin1String(risk::kImportArchiveRef) ? u"/kiymetith"_s : u"/kiymetihr"_s;
        startValuationTool({option + risk::twelveDigits(code)});
        return;
    }
    case risk::RefKind::Program:
        run_program(m_context, ref);
        return;
    }
}

void RiskArama::startValuationTool(const QStringList& arguments) {
    // The valuation program is looked up under the data root. A failed start is reported with the
    // program's full path.
    const QString program = resolveProgram(m_context.dataRoot, u"Kiymet.exe"_s);
    if (program.isEmpty()) {
        run_program(m_context, u"Kiymet.exe"_s); // says that the program is missing
        return;
    }
    // The program starts in its own folder.
    if (!m_context.desktop->startProgram(program, arguments, QFileInfo(program).absolutePath()))
        m_context.dialogs->message(u"\""_s + program + u"\" açılamadı"_s, MessageIcon::None);
}

void RiskArama::tarifeCetvelineGit() {
    // Any open tariff window is closed first, so the tariff reopens on the selected code.
    if (QWidget* tariff = tariffWindow())
        tariff->close();
    if (m_meUnloadToEnd) {
        m_shell.activateMainWindow();
        // From here on, closing this window no longer ends the program.
        m_meUnloadToEnd = false;
    }
    m_shell.activateMainWindow();
    showMinimized();
    m_shell.tarifeAc(m_selectedCode, QString(), 2);
}

void RiskArama::onikiliAra() {
    QTreeWidgetItem* item = m_riskList->currentItem();
    // Runs only with a current row that is also selected and no search running.
    if (!item || !item->isSelected() || searching())
        return;
    const QString code = item->text(0);
    m_twelve->setChecked(true);
    // Splits the dotted code at fixed positions. For example, "8471.30.00.00.00" gives "8471",
    // "30", "00", "00", "00".
    const gtip::Boxes boxes{code.mid(0, 4), code.mid(5, 2), code.mid(8, 2), code.mid(11, 2), code.mid(14, 2)};
    m_boxes->setBoxes(boxes);
    // Command1_Click clears the twelve-digit flag again if the import search cannot start.
    Command1_Click();
}

void RiskArama::chapterRates() {
    if (searching() || m_chapterRateFile.isEmpty())
        return;
    // The chapter comes from the tooltip's first two characters and is padded back to two digits.
    // For example, "04. Fasıl…" gives 4, which becomes "04".
    const int chapter = m_chapter->toolTip().left(2).toInt();
    auto* window = new RiskAramaF(m_context, m_chapterRateFile,
                                  QStringLiteral("%1").arg(chapter, 2, 10, QLatin1Char('0')), this);
    // The chapter window deletes itself on close and opens centred on this window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->move(geometry().center() - window->rect().center());
    window->show();
}

// ---- tooltips, pop-up menu, help picture -------------------------------------------------------------

bool RiskArama::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release on the help picture is consumed and becomes a click on the help button.
    if (watched->objectName() == u"Image1" && event->type() == QEvent::MouseButtonRelease) {
        findChild<QAbstractButton*>(u"XPButton6"_s)->click();
        return true;
    }
    for (QTreeWidget* list : {m_riskList, m_rateList}) {
        if (watched != list->viewport())
            continue;
        // On a list viewport, moving the mouse shows a row tooltip and leaving hides it. A release
        // records in m_riskHit or m_rateHit whether it landed on a row. These events are still
        // passed on to the list.
        if (event->type() == QEvent::MouseMove)
            showRowTooltip(list, static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            BalloonTip::hideBalloon();
        else if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            const bool hit = list->itemAt(e->position().toPoint()) != nullptr;
            (list == m_riskList ? m_riskHit : m_rateHit) = hit;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RiskArama::showRowTooltip(QTreeWidget* list, const QPoint& pos) {
    // Hovering over empty space hides the balloon.
    QTreeWidgetItem* item = list->itemAt(pos);
    if (!item) {
        BalloonTip::hideBalloon();
        return;
    }
    const QString ref = item->data(1, kRefRole).toString();
    const risk::RefKind kind = risk::classifyReference(ref);
    QString text;
    // Risk rows whose reference opens a BTB or a tariff get a double-click hint. Any other row
    // gets its description, wrapped, only when the description is wider than its column.
    if (list == m_riskList && kind == risk::RefKind::BtbList)
        text = u"GTİP Numaralı Btb'nin Resmini ve İzahatını\r\nGörmek İçin Çift Tıklayınız."_s;
    else if (list == m_riskList && kind == risk::RefKind::Tariff)
        text = u"GTİP Numaralı Tarifenin İzahatını\r\nGörmek İçin Çift Tıklayınız."_s;
    else if (list->fontMetrics().horizontalAdvance(item->text(1)) > list->columnWidth(1))
        text = risk::wrapTooltipText(item->text(1));
    if (text.isEmpty()) {
        BalloonTip::hideBalloon();
        return;
    }
    BalloonTip* current = BalloonTip::current();
    // The balloon is left alone when it already shows the same row and text, so moving within a
    // row does not re-show it.
    if (current && current->title() == item->text(0) && current->text() == text)
        return;
    // The balloon is titled with the row's code and stays for 10 seconds.
    BalloonTip::showBalloon(list->viewport()->mapToGlobal(pos), item->text(0), text, 10000, this);
}

QString RiskArama::helpText() {
    return u"GTİP kutularına araştıracağınız tarife pozisyonunu (en az 4 hane) yazın, dönemi seçin ve "
           u"\"İthalatta Risk Kritiği\" veya \"İhracatta Risk Kritiği\" düğmesine basın (Enter ithalat "
           u"aramasını "
           u"başlatır).\r\n\r\nÜst liste, yazdığınız GTİP ile ilgili risk kriterlerini; alt liste, dönemin "
           u"İthalat Rejim Kararına göre gümrük vergi oranlarını (2006 öncesi ihracat aramasında 474 Sayılı "
           u"Kanuna göre kanuni vergi oranlarını) gösterir. Aynı kayda ait satırlar aynı renktedir.\r\n\r\n"
           u"Bir satırı seçtiğinizde mevzuat açıklaması alttaki sarı kutuda görünür. Çift tıklama veya "
           u"\"Mevzuat Metnini Aç\" ilgili mevzuat metnini, tarife cetvelini veya BTB aramasını açar.\r\n\r\n"
           u"12 haneli bir satırda \"12'li GTIP li Ara\" yalnızca o pozisyona ait 12 haneli kriterleri ve "
           u"daha genel pozisyonların kriterlerini listeler. \"Kritikleri Tabloya Çevir\" iki listeyi "
           u"yazdırılabilir bir tabloya aktarır."_s;
}

// ---- export ----------------------------------------------------------------------------------------

void RiskArama::ExceleGonder() {
    // The progress window appears only when there are rows. Its maximum is the number of risk and
    // rate rows together.
    const int n = static_cast<int>(m_riskRows.size() + m_rateRows.size());
    std::unique_ptr<GonderExcel> progress;
    if (n > 0) {
        progress = std::make_unique<GonderExcel>(this);
        progress->setText(u"Excel Çağırılıyor."_s);
        progress->setMaximum(n);
        progress->showCentred();
    }
    risk::RiskExportInput input{m_riskRows, m_rateRows, m_riskTitle->text(), m_rateTitle->text()};
    risk::RiskExportProgress steps;
    GonderExcel* bar = progress.get();
    // The progress callbacks tolerate a missing window, so the export runs the same with no rows.
    steps.text = [bar](const QString& t) {
        if (bar)
            bar->setText(t);
    };
    steps.value = [bar](int v) {
        if (bar)
            bar->setValue(v);
    };
    const Workbook book = risk::buildRiskWorkbook(input, m_context.settings->makerWeb(), steps);
    // Written whether or not a spreadsheet program is there to show it.
    const WorkbookDelivery delivery = deliverWorkbook(m_context, book, u"Velora - "_s + input.baslik);
    // The progress window closes before the delivery is reported, so it does not cover the report
    // message.
    progress.reset();
    reportWorkbookDelivery(m_context, delivery, u"Liste Excel'e Aktarılamadı."_s);
}

// ---- chapter rates ----------------------------------------------------------------------------------

RiskAramaF::RiskAramaF(AppContext& context, const QString& rateFile, const QString& chapter, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context) {
    setObjectName(u"RiskAramaF"_s);
    setWindowTitle(u"Fasıl Bazında Gümrük Vergi Oranları"_s);
    // The chapter window reuses the list layout, with three columns and the hidden group number.
    m_list = makeList(u"Liste"_s, 3, this);
    m_list->setAccessibleName(u"Fasıl bazında gümrük vergi oranları"_s);
    m_note = new QTextEdit(this);
    m_note->setObjectName(u"Text1"_s);
    m_note->setAccessibleName(u"Rejim Kararı Açıklaması"_s);
    m_note->setReadOnly(true);
    QPalette notePalette = m_note->palette();
    notePalette.setColor(QPalette::Base, kNoteBackground);
    m_note->setPalette(notePalette);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 3);
    layout->addWidget(m_note, 1);
    resize(tw(11000), tw(7000));
    QPalette white = m_list->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_list->setPalette(white);
    // A selected row's note replaces the note box text, with line breaks normalised to \n.
    auto show = [this](QTreeWidgetItem* item) {
        if (item)
            m_note->setPlainText(item->data(0, kNoteRole).toString().replace(u"\r\n"_s, u"\n"_s));
    };
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [show](QTreeWidgetItem* item, QTreeWidgetItem*) { show(item); });
    connect(m_list, &QTreeWidget::itemClicked, this, [show](QTreeWidgetItem* item, int) { show(item); });

    // A rate file is several megabytes: it is read on a worker thread and the rows come back whole.
    auto read = std::make_shared<Result<std::vector<risk::RiskRow>>>();
    // The rate file's stored path is resolved against the data root before the worker takes it.
    const QString path = resolvePath(m_context.dataRoot, rateFile);
    auto cancel = m_cancel;
    QThread* worker = QThread::create(
        [read, path, chapter, cancel] { *read = risk::scanChapterRates(path, chapter, cancel.get()); });
    // showRows runs on the interface thread once the worker thread has finished.
    connect(worker, &QThread::finished, this, [this, read] { showRows(*read); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

RiskAramaF::~RiskAramaF() {
    // Stops a chapter read still running when the window is destroyed.
    m_cancel->store(true);
}

void RiskAramaF::showRows(Result<std::vector<risk::RiskRow>>& read) {
    // The rows are kept and built into items as in fillList, but without a reference or row index.
    // Every row shows its group number.
    m_rows = std::move(read.value);
    m_list->setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_rows.size()));
    for (const risk::RiskRow& r : m_rows) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, r.code);
        item->setText(1, r.description);
        item->setText(2, QString::number(r.group));
        const QColor colour = screenColour(r.colour());
        item->setForeground(0, colour);
        item->setForeground(1, colour);
        item->setIcon(0, rowIcon(r.firstOfRecord));
        item->setData(0, kNoteRole, r.note);
        items << item;
    }
    m_list->addTopLevelItems(items);
    m_list->setUpdatesEnabled(true);
    m_loading = false;
    // Rows read before a fault are shown first, and then the failure is reported with its error
    // number.
    if (read.failure)
        m_context.dialogs->message(readFailureText(*read.failure), MessageIcon::Error,
                                   u"Hata #"_s + QString::number(read.failure->number));
    emit loaded();
}

void registerRiskTools(ToolWindowRegistry& registry) {
    // Registers the factory that creates the risk search window under the name "RiskArama".
    registry.add(u"RiskArama"_s, [](AppContext& context, ShellHooks& shell, QWidget* parent) -> QWidget* {
        return new RiskArama(context, shell, parent);
    });
}

} // namespace velora
