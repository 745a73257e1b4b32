/*
 * Runs the updater window's flow. start() takes the single-instance lock, refuses an unsafe
 * folder, stops the main program and clears old files. prepare() then reads the installed update
 * number and arms Timer1, whose check() asks the server for the newest one. When they differ,
 * downloadStep() fetches the next update through the Downloader, whose signals drive the progress
 * bar and, on completion, a signature fetch and verification before the program starts. Timer2
 * offers a retry while nothing arrives, and in "/auto" mode a deadline gives up instead. Every
 * path ends in endUpdater().
 */
#include "update/ui/updater_window.h"

#include "update/updater_steps.h"
#include "widgets/flat_button.h"
#include "widgets/progress_bar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace velora {

namespace {

const char kCaption[] = "Velora - Online Güncelleme";
const char kVersion[] = "Sürüm 2.0";
const char kWaiting[] = "Sunucu bağlantısı kurulurken lütfen bekleyiniz.";
const char kDoNotRun[] = "Güncelleme yaparken lütfen programı çalıştırmayınız.";
const char kCancel[] = "İptal";
const char kMissingRecord[] = "Güncelleme yapmak için gerekli dosyalar bulunamıyor.\r\n"
                              "Eksik olan dosya : Guncel.dll\r\n"
                              "Lütfen yetkili satıcınıza başvurunuz.";
const char kNothingMissing[] = "Eksik güncellemeniz bulunmamaktadır.";
const char kCallFailed[] = "Güncelleme yaparken hata oluştu.\r\n"
                           "Otomatik güncelleme yapabilmeniz için lütfen programı sağ tıklayarak yönetici "
                           "olarak çalıştırınız ve anti-virus yazılımınızı devre dışı bırakınız.";
const char kNoConnection[] =
    "Sunucu bağlantısı kurulamadı. Lütfen internet bağlantınızı kontrol edip tekrar deneyiniz.";
const char kNotSigned[] = "Güncelleme dosyasının imzası doğrulanamadı.";
const char kUnsafeFolder[] = "Güncelleme klasörü güvenli değil:";
const char kUnsafeFolderAdvice[] =
    "Klasör bu kullanıcıya ait olmalı ve başka kullanıcılar klasöre yazamamalıdır.";
const char kRetry[] = "Sunucu bağlantısı kurulamadı. Yeniden denemek ister misiniz?";

// Turns the UTF-8 message constants into QString; they hold non-ASCII letters, so a Latin-1
// conversion would garble them.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The three hidden labels carry numbers as text between steps (installed, newest, how many are
// missing); each starts as "0" and can be found by its object name.
QLabel* hiddenField(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->hide();
    return label;
}

// A text that is a whole number, blanks around it allowed.
bool isNumber(const QString& value, qint64& out) {
    bool ok = false;
    // toLongLong rejects trailing letters, so " 42 " gives 42 and true, while "42a" gives false
    // and leaves out at 0.
    out = value.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

UpdaterWindow::UpdaterWindow(AppContext& context, UpdaterOptions options, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_context(context), m_options(std::move(options)) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(text(kCaption));
    // Without a quit callback the default posts quit to the application's loop as a queued call,
    // so it runs after the current handler returns rather than inside endUpdater.
    if (!m_options.quit)
        m_options.quit = [] {
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        };

    auto* version = new QLabel(text(kVersion), this);
    version->setObjectName(QStringLiteral("version"));
    // The maker label stays empty when there is no settings object.
    auto* maker = new QLabel(m_context.settings ? m_context.settings->makerWeb() : QString(), this);
    maker->setObjectName(QStringLiteral("maker"));
    m_status = new QLabel(text(kWaiting), this);
    m_status->setObjectName(QStringLiteral("Label4"));
    auto* warning = new QLabel(text(kDoNotRun), this);
    warning->setObjectName(QStringLiteral("warning"));
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    warning->setPalette(red);
    m_progress = new ProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pb"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_cancel = new FlatButton(text(kCancel), this);
    m_cancel->setObjectName(QStringLiteral("cancel_but"));
    m_installed = hiddenField(this, "Mevcut");
    m_newest = hiddenField(this, "Guncel");
    m_missing = hiddenField(this, "Sonuc");

    auto* top = new QHBoxLayout;
    top->addWidget(version);
    top->addStretch();
    top->addWidget(maker);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_status);
    layout->addWidget(warning);
    layout->addLayout(bottom);
    // The fixed size constraint holds the dialog at its layout's size, in line with the fixed-size
    // window hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(420);

    m_checkTimer = new QTimer(this);
    m_checkTimer->setObjectName(QStringLiteral("Timer1"));
    // Both step timers are single-shot and each handler stops its own timer first, so a step runs
    // once per start of its timer.
    m_checkTimer->setSingleShot(true);
    m_retryTimer = new QTimer(this);
    m_retryTimer->setObjectName(QStringLiteral("Timer2"));
    m_retryTimer->setSingleShot(true);
    connect(m_checkTimer, &QTimer::timeout, this, &UpdaterWindow::check);
    connect(m_retryTimer, &QTimer::timeout, this, &UpdaterWindow::askRetry);
    m_deadline = new QTimer(this);
    m_deadline->setObjectName(QStringLiteral("AutoDeadline"));
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &UpdaterWindow::deadlinePassed);

    m_dl = new Downloader(this);
    m_dl->setObjectName(QStringLiteral("dl"));
    // The downloader refuses files above the update size limit from settings; without settings it
    // keeps its 2 GiB default.
    if (m_context.settings)
        m_dl->setMaxLength(maxUpdateBytes(*m_context.settings));
    connect(m_dl, &Downloader::DownloadEvents, this, &UpdaterWindow::onDownloadEvents);
    connect(m_dl, &Downloader::DownloadProgress, this, &UpdaterWindow::onDownloadProgress);
    connect(m_dl, &Downloader::DowloadComplete, this, &UpdaterWindow::onDownloadComplete);
    connect(m_dl, &Downloader::DownloadErrors, this, &UpdaterWindow::onDownloadErrors);
    // Cancel ends the whole updater, not just the transfer: endUpdater cancels the download and
    // then quits.
    connect(m_cancel, &QPushButton::clicked, this, &UpdaterWindow::endUpdater);
}

UpdaterWindow::~UpdaterWindow() = default;

QString UpdaterWindow::downloadPath() const {
    // The download target is a fixed name inside the updater folder, which start() clears of an
    // earlier copy before any download.
    return QDir(m_options.folder).filePath(QString::fromLatin1(kDownloadedUpdateName));
}

bool UpdaterWindow::start() {
    // A second updater on the same folder is refused: endUpdater quits this one and start returns
    // false.
    if (!m_context.singleInstance->acquire(updaterInstanceName(m_options.folder))) {
        endUpdater();
        return false;
    }
    // A folder others can write to would let them plant what we run: refuse it.
    const Result<bool> safe = checkUpdaterFolder(m_options.folder);
    if (!safe.ok()) {
        m_context.dialogs->message(text(kUnsafeFolder) + QStringLiteral("\r\n") + m_options.folder +
                                       QStringLiteral("\r\n") + text(kUnsafeFolderAdvice),
                                   MessageIcon::Error, QStringLiteral("Hata"));
        endUpdater();
        return false;
    }
    // The main program must be gone before its data is touched (only the one on this data tree).
    stopMainProgram(*m_context.singleInstance, *m_context.processes, m_options.folder);
    // Unattended, nobody is there to give up on a server that never finishes.
    if (m_options.autoMode)
        m_deadline->start(autoUpdateDeadlineMs(*m_context.settings));
    const QDir folder(m_options.folder);
    // Removing an earlier download matters because the Downloader continues a destination that
    // already holds part of a file; a stale copy would otherwise be resumed.
    QFile::remove(folder.filePath(QString::fromLatin1(kLeftoverProgramName)));
    QFile::remove(folder.filePath(QString::fromLatin1(kDownloadedUpdateName)));
    // Timer2 counts from here, across preparation and check; askRetry stays quiet once the
    // progress bar is past 1.
    m_retryTimer->start(m_options.retryDelayMs);
    prepare();
    // prepare() ends the updater on a missing record, so the result tells whether the window is
    // still running.
    return !m_ended;
}

void UpdaterWindow::prepare() {
    const Result<QString> field = readInstalledUpdateField(m_options.folder);
    // A record that cannot be read, or whose number reads as 0, counts as missing: the user is
    // told and the updater ends without any server request.
    if (!field.ok() || leadingNumber(field.value) == 0) {
        m_context.dialogs->message(text(kMissingRecord), MessageIcon::Error, QStringLiteral("Hata"));
        endUpdater();
        return;
    }
    m_installed->setText(field.value);
    // Timer1 runs check() after the delay (1500 ms by default), so the window can show before the
    // request.
    m_checkTimer->start(m_options.checkDelayMs);
}

void UpdaterWindow::check() {
    m_checkTimer->stop();
    if (m_ended || m_checking)
        return; // a check already under way goes on
    // m_checking blocks a second check while the status fetch is outstanding, for example when a
    // retry restarts Timer1.
    m_checking = true;
    const Settings& settings = *m_context.settings;
    const HttpText answer =
        m_context.http->fetchText(updateStatusUrl(settings.serverUrl()), settings.requestTimeoutMs());
    // State is tested again after the fetch: if the updater ended or the deadline passed while the
    // request was outstanding, the answer is dropped.
    if (m_ended || m_gaveUp) {
        m_checking = false;
        return;
    }
    if (const std::optional<QString> newest = newestUpdateFromStatus(answer))
        m_newest->setText(*newest);
    qint64 newestNumber = 0;
    qint64 installedNumber = 0;
    // The missing count is a plain difference: newest "45" and installed "42" give "3"; if either
    // text is not a whole number the label keeps its old value.
    if (isNumber(m_newest->text(), newestNumber) && isNumber(m_installed->text(), installedNumber))
        m_missing->setText(QString::number(newestNumber - installedNumber));
    m_cancel->setEnabled(false);

    // Texts are compared, not numbers: installed "42" against newest "42" ends here with the
    // nothing-missing notice (skipped in "/auto"), while any other text, including a newest still
    // "0", goes on to the download.
    if (m_installed->text() == m_newest->text()) {
        if (!m_options.autoMode)
            m_context.dialogs->message(text(kNothingMissing), MessageIcon::Information);
        m_dl->cancel();
        endUpdater();
    } else {
        downloadStep();
    }
    m_checking = false;
}

void UpdaterWindow::downloadStep() {
    if (m_gaveUp)
        return;
    // The update after the installed one, whatever the newest is.
    m_updateNumber = static_cast<qint64>(leadingNumber(m_installed->text())) + 1;
    const QUrl url = updateProgramUrl(m_context.settings->updateUrl(), m_updateNumber);
    const QString scheme = url.scheme().toLower();
    // Only a valid http or https address is fetched, and never while a transfer runs; otherwise
    // the call-failed message is shown and the updater ends.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || m_dl->isRunning()) {
        m_context.dialogs->message(text(kCallFailed), MessageIcon::Information);
        endUpdater();
        return;
    }
    // DownloadFile returns only when the transfer has ended, running a local event loop meanwhile;
    // the outcome reaches this window through the connected signals, so its return value is not
    // used.
    m_dl->DownloadFile(url.toString(), downloadPath());
}

void UpdaterWindow::onDownloadEvents(const QString&) {
    // The downloader's first event re-enables Cancel, which check() disabled before the download.
    if (!m_ended)
        m_cancel->setEnabled(true);
}

void UpdaterWindow::onDownloadProgress(const QString& percent) {
    if (m_ended)
        return;
    // The percent arrives as text and is shown in the status line and, as a number, on the bar.
    m_status->setText(QStringLiteral("Toplam ") + m_missing->text() +
                      QStringLiteral(" güncelleme eksik. 1. güncelleme indiriliyor. (%") + percent +
                      QLatin1Char(')'));
    m_progress->setValue(percent.toInt());
    m_cancel->setEnabled(true);
}

void UpdaterWindow::onDownloadComplete() {
    if (m_ended)
        return;
    m_progress->setValue(0);
    m_cancel->setEnabled(false);
    m_retryTimer->stop(); // the transfer is over: nothing left to retry

    // The downloaded program runs only with the maker's signature over exactly these bytes.
    const Settings& settings = *m_context.settings;
    const HttpText signature = m_context.http->fetchText(
        updateSignatureUrl(settings.updateUrl(), m_updateNumber), settings.requestTimeoutMs());
    // The signature fetch takes time; if the updater ended meanwhile, nothing more is done.
    if (m_ended)
        return;
    // A failed request counts as a lost connection, and the downloaded file is deleted so a later
    // run starts fresh rather than resuming it.
    if (!signature.ok) {
        QFile::remove(downloadPath());
        downloadFailed(); // the server went away: a connection fault
        return;
    }
    // Any status outside 200-299 yields an empty signature, so an error page's text never reaches
    // the verifier as a signature.
    const QByteArray signatureText =
        signature.status >= 200 && signature.status <= 299 ? signature.text.toLatin1() : QByteArray();
    const qint64 maxBytes = maxUpdateBytes(settings);
    const Result<QString> program = installVerifiedUpdate(downloadPath(), m_updateNumber, signatureText,
                                                          settings.updatePublicKey(), maxBytes);
    // kUpdateNotSigned leads to the signature message; any other failure gets the connection
    // message.
    if (!program.ok()) {
        if (program.failure->number == kUpdateNotSigned)
            signatureFailed();
        else
            downloadFailed();
        return;
    }
    // Checked again just before it runs, so nothing can have been put in its place meanwhile.
    if (!recheckVerifiedUpdate(program.value, m_updateNumber, signatureText, settings.updatePublicKey(),
                               maxBytes)
             .ok()) {
        signatureFailed();
        return;
    }
    // The deadline is stopped before the launch so it cannot fire afterwards and report a failure.
    m_deadline->stop();
    // A launch failure is reported only in interactive mode; either way the updater then ends.
    if (!m_context.desktop->startProgram(program.value, {}, QDir(m_options.folder).absolutePath()) &&
        !m_options.autoMode)
        m_context.dialogs->message(text(kCallFailed), MessageIcon::Information);
    endUpdater();
}

void UpdaterWindow::onDownloadErrors(const QString&) {
    // Errors that arrive after the end are ignored.
    if (!m_ended)
        downloadFailed();
}

void UpdaterWindow::downloadFailed() {
    // Unattended: stay open and idle until closed.
    if (m_options.autoMode)
        return;
    m_context.dialogs->message(text(kNoConnection), MessageIcon::Warning);
    endUpdater();
}

void UpdaterWindow::signatureFailed() {
    // A tampered or foreign file is not a connection fault: say what it is.
    if (m_options.autoMode)
        return;
    m_context.dialogs->message(text(kNotSigned), MessageIcon::Warning);
    endUpdater();
}

void UpdaterWindow::deadlinePassed() {
    if (m_ended)
        return;
    // m_gaveUp makes an outstanding check() drop its answer and keeps downloadStep() from starting
    // a transfer.
    m_gaveUp = true;
    // The same end as a failed download: the transfer stops, its partial file goes, the window
    // stays idle until closed.
    m_checkTimer->stop();
    m_retryTimer->stop();
    m_dl->cancel();
    // In "/auto" mode downloadFailed returns at once, so the window stays open but idle.
    downloadFailed();
}

void UpdaterWindow::askRetry() {
    m_retryTimer->stop();
    if (m_ended || m_options.autoMode)
        return;
    // Progress above 1 per cent means data is arriving: no question is asked and Timer2 is not
    // restarted.
    if (m_progress->value() > 1)
        return; // the download is under way
    // The question is modal and can stay open a while; the updater may have ended meanwhile, so
    // m_ended is tested again.
    const Answer answer = m_context.dialogs->question(text(kRetry), MessageIcon::Question);
    if (m_ended)
        return;
    // No ends the updater; any other answer tries again.
    if (answer == Answer::No) {
        endUpdater();
        return;
    }
    // One download at a time: a slow one still running is cancelled before the new check.
    m_dl->cancel();
    // prepare() re-reads the record and restarts Timer1, so a fresh check follows; Timer2 is
    // restarted to ask again if this attempt stalls too.
    prepare();
    if (m_ended)
        return;
    m_cancel->setEnabled(false);
    m_retryTimer->start(m_options.retryDelayMs);
}

void UpdaterWindow::endUpdater() {
    // Ending happens once: Cancel, the close button and the failure paths all call this, and later
    // calls return here.
    if (m_ended)
        return;
    m_ended = true;
    m_checkTimer->stop();
    m_retryTimer->stop();
    m_deadline->stop();
    m_dl->cancel();
    hide();
    m_options.quit();
}

void UpdaterWindow::closeEvent(QCloseEvent* event) {
    // Closing by the frame button ends the updater the same way as Cancel.
    endUpdater();
    event->accept();
}

void UpdaterWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing centres the frame on its screen's available area; without a screen the window
    // stays where it is.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace velora
