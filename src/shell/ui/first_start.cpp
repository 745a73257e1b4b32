/*
 * Runs the dialog shown when no data tree was found. The user either picks a folder, which treeIn
 * checks (the folder itself or its "Gümrük Mevzuatı" subfolder) before it is stored in the
 * settings and accepted, or has the sample tree written into the looked-at folder on a worker
 * thread. While the worker runs, the buttons are disabled and reject() does nothing; when the
 * worker finishes, sampleFinished checks the folder again and either accepts or reports the error.
 * dataRoot() is set only on the two accept paths.
 */
#include "shell/ui/first_start.h"

#include "core/paths.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace velora {

namespace {

// Adds a single trailing slash where there is none: "a/b" becomes "a/b/", and "a/b/" stays as it
// is.
QString withSlash(QString folder) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The chooser used when the caller passes none.
QString desktopFolderDialog(QWidget* parent, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("\"Gümrük Mevzuatı\" klasörünü seçin"),
                                             startFolder);
}

// The folder the user picked, or the "Gümrük Mevzuatı" folder inside it (people often pick the
// folder that holds the copied tree); "" when neither holds a data tree.
QString treeIn(const QString& picked) {
    // The pick is made absolute against the working folder and cleaned, so a relative "x/../data"
    // becomes "<working folder>/data/" before it is tested.
    const QString folder = withSlash(QDir::cleanPath(QDir(picked).absolutePath()));
    if (looksLikeDataTree(folder))
        return folder;
    const QString inner = withSlash(resolvePath(folder, QStringLiteral("Gümrük Mevzuatı")));
    return looksLikeDataTree(inner) ? inner : QString();
}

} // namespace

// lookedAt is normalised with a trailing slash before it is shown and before the sample writer
// receives it; an empty chooser falls back to the desktop folder dialog.
FirstStart::FirstStart(AppContext& context, const QString& lookedAt, TreeWriter writer, FolderChooser chooser,
                       QWidget* parent)
    : QDialog(parent), m_context(context), m_lookedAt(withSlash(lookedAt)), m_writer(std::move(writer)),
      m_chooser(chooser ? std::move(chooser) : FolderChooser(desktopFolderDialog)),
      m_path(new QLineEdit(this)), m_status(new QLabel(this)),
      m_choose(new QPushButton(QStringLiteral("Klasör Seç..."), this)),
      m_sample(new QPushButton(QStringLiteral("Örnek Verileri Yaz"), this)),
      m_quit(new QPushButton(QStringLiteral("Çıkış"), this)) {
    setObjectName(QStringLiteral("FirstStart"));
    setWindowTitle(QStringLiteral("Velora - Veri Klasörü"));
    setAccessibleName(windowTitle());

    auto* heading = new QLabel(QStringLiteral("Mevzuat verileri bulunamadı."), this);
    heading->setObjectName(QStringLiteral("heading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);

    auto* where = new QLabel(
        QStringLiteral("Velora mevzuat verilerini (\"Gümrük Mevzuatı\" klasörü) şu klasörde aradı:"), this);
    where->setWordWrap(true);
    where->setBuddy(m_path);
    m_path->setObjectName(QStringLiteral("lookedAt"));
    m_path->setReadOnly(true);
    m_path->setText(QDir::toNativeSeparators(m_lookedAt));
    m_path->setAccessibleName(QStringLiteral("Aranan klasör"));
    m_path->setMinimumWidth(460);

    auto* how = new QLabel(
        QStringLiteral(
            "Windows'ta kullandığınız programın \"Gümrük Mevzuatı\" klasörünü bu bilgisayara "
            "kopyaladıysanız \"Klasör Seç...\" ile o klasörü gösterin; program seçiminizi "
            "hatırlar.\n\nProgramı denemek için \"Örnek Verileri Yaz\" yukarıdaki klasöre örnek bir "
            "veri ağacı yazar."),
        this);
    how->setObjectName(QStringLiteral("explanation"));
    how->setWordWrap(true);

    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_choose->setObjectName(QStringLiteral("chooseFolder"));
    m_choose->setAccessibleName(QStringLiteral("Klasör Seç"));
    // As the default button, "Klasör Seç..." is pressed by Enter anywhere in the dialog.
    m_choose->setDefault(true);
    m_sample->setObjectName(QStringLiteral("writeSample"));
    m_sample->setAccessibleName(m_sample->text());
    m_quit->setObjectName(QStringLiteral("quit"));
    m_quit->setAccessibleName(m_quit->text());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_choose);
    buttons->addWidget(m_sample);
    buttons->addStretch(1);
    buttons->addWidget(m_quit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(where);
    layout->addWidget(m_path);
    layout->addSpacing(8);
    layout->addWidget(how);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    setTabOrder(m_choose, m_sample);
    setTabOrder(m_sample, m_quit);
    setTabOrder(m_quit, m_path);

    connect(m_choose, &QPushButton::clicked, this, &FirstStart::chooseFolder);
    connect(m_sample, &QPushButton::clicked, this, &FirstStart::writeSample);
    connect(m_quit, &QPushButton::clicked, this, &FirstStart::reject);
    m_choose->setFocus();
}

// A running writer is waited for before its QThread is deleted, because destroying a running
// QThread aborts the program.
FirstStart::~FirstStart() {
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void FirstStart::chooseFolder() {
    // The chooser opens at the home folder; an empty answer counts as a cancel and leaves the
    // dialog open.
    const QString picked = m_chooser(this, QDir::homePath());
    if (picked.isEmpty())
        return;
    const QString tree = treeIn(picked);
    // A folder without a tree only brings up a warning; the dialog stays open for another try.
    if (tree.isEmpty()) {
        m_context.dialogs->message(
            QStringLiteral("Seçilen klasörde mevzuat verileri bulunamadı.") + QStringLiteral("\r\n") +
                QDir::toNativeSeparators(picked) + QStringLiteral("\r\n") +
                QStringLiteral("\"Gümrük Mevzuatı\" klasörünü ya da onu içeren klasörü seçin."),
            MessageIcon::Warning, windowTitle());
        return;
    }
    // The stored value is the checked tree, which may be the inner "Gümrük Mevzuatı" folder rather
    // than the raw pick.
    m_context.settings->setValue(QStringLiteral("paths/data_root"), tree);
    m_dataRoot = tree;
    accept();
}

void FirstStart::writeSample() {
    // A second press while writing is ignored, so at most one worker exists.
    if (m_worker)
        return;
    setBusy(true);
    m_status->setText(QStringLiteral("Örnek veriler yazılıyor, lütfen bekleyiniz..."));
    // The writer creates hundreds of files: off the interface thread, so the window keeps painting.
    auto result = std::make_shared<QString>();
    // Writer and root are captured by value, so the worker thread never touches the dialog's
    // members.
    m_worker = QThread::create([writer = m_writer, root = m_lookedAt, result] { *result = writer(root); });
    connect(m_worker, &QThread::finished, this, [this, result] {
        // deleteLater postpones deletion until control returns to the event loop, because this
        // handler runs from the thread object's own signal; m_worker is cleared before
        // sampleFinished, so isWriting() is false and reject() works again.
        m_worker->deleteLater();
        m_worker = nullptr;
        sampleFinished(*result);
    });
    m_worker->start();
}

void FirstStart::sampleFinished(const QString& error) {
    setBusy(false);
    // An empty error still counts as failure when the folder does not look like a data tree
    // afterwards; the message then names the folder in place of an error text.
    if (!error.isEmpty() || !looksLikeDataTree(m_lookedAt)) {
        m_status->clear();
        m_context.dialogs->message(QStringLiteral("Örnek veriler yazılamadı.") + QStringLiteral("\r\n") +
                                       (error.isEmpty() ? QDir::toNativeSeparators(m_lookedAt) : error),
                                   MessageIcon::Error, windowTitle());
        return;
    }
    m_status->setText(QStringLiteral("Örnek veriler yazıldı."));
    m_dataRoot = m_lookedAt;
    accept();
}

void FirstStart::setBusy(bool busy) {
    m_choose->setEnabled(!busy);
    m_sample->setEnabled(!busy);
    // Quit is disabled as well, matching reject(), which ignores closing while the worker runs.
    m_quit->setEnabled(!busy);
}

void FirstStart::reject() {
    // Closing while the tree is being written would leave half a tree: wait for the writer.
    if (m_worker)
        return;
    QDialog::reject();
}

} // namespace velora
