/*
 * Opens data-tree documents and programs through the desktop service in AppContext, exports
 * workbooks, and keeps two kinds of small text files under the data root: search histories and
 * list column widths. open_document, open_spreadsheet and open_by_type all end in openWith, which
 * checks that the file exists, asks the desktop to open it and, when no application takes it,
 * finds and starts the associated program itself. A workbook export gets a fresh path from
 * newExportPath and is written with writeXlsx, then either opened or placed through a save dialog.
 * reportWorkbookDelivery turns that outcome into a message. Histories and widths are written
 * through writeLines and read back with RecordReader.
 */
#include "shell/document_opener.h"

#include "core/codepage.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velora {

namespace {

const QString kNotFound = QStringLiteral("Açmaya Çalışılan Dosya Bulunamadı...");

// The texts that make the "no application" message and fallback lookup specific to one document
// type; open_document and open_spreadsheet each pass their own.
struct OpenerKind {
    QString extension;   // looked up when no application takes the file
    QString application; // "Microsoft Word" / "Microsoft Excel"
    QString title;       // of the "not found" message
};

// Error message used both for a desktop open failure and for a program that would not start; the
// number appears in the box title as "Hata #n".
void showFailure(AppContext& ctx, int number, const QString& description) {
    ctx.dialogs->message(QStringLiteral("Dosya Açılırken Hata Oluştu\r\n") + description, MessageIcon::Error,
                         QStringLiteral("Hata #") + QString::number(number));
}

// The busy scope is released before each message box. On the Opened path it is held only until the
// function returns.
void openWith(AppContext& ctx, const QString& path, const OpenerKind& kind) {
    BusyScope busy(ctx.busyCursor);
    const QString full = resolvePath(ctx.dataRoot, path);
    // A missing file is reported here, before the desktop is asked, so the user gets one fixed
    // text instead of a desktop-specific error.
    if (!QFileInfo(full).isFile()) {
        busy.release();
        ctx.dialogs->message(kNotFound, MessageIcon::Error, QStringLiteral("Hata"));
        return;
    }
    const OpenResult opened = ctx.desktop->openFile(full);
    switch (opened.status) {
    case OpenResult::Status::Opened:
        return;
    // The desktop had no handler, so the extension from `kind` is looked up directly and the file
    // is passed to that program as its only argument.
    case OpenResult::Status::NoApplication: {
        const QString program = find_associated_program(ctx, kind.extension);
        if (program.isEmpty()) {
            busy.release();
            ctx.dialogs->message(
                QStringLiteral("Bu dosyayı açabilmeniz için sisteminizde ") + kind.application +
                    QStringLiteral("\r\nveya benzeri bir programın yüklü olması gerekmektedir."),
                MessageIcon::Error, kind.title);
            return;
        }
        if (!ctx.desktop->startProgram(program, {full})) {
            // Not reported as success: the user would wait for a window that never comes.
            busy.release();
            showFailure(ctx, ErrFileNotFound, program + QStringLiteral(" başlatılamadı"));
        }
        return;
    }
    case OpenResult::Status::Failed:
        busy.release();
        showFailure(ctx, opened.errorNumber, opened.description);
        return;
    }
}

// Sets the owner-write bit only when the file exists and lacks it; other permission bits are kept.
void makeWritable(const QString& file) {
    QFile f(file);
    if (f.exists() && !(f.permissions() & QFile::WriteOwner))
        f.setPermissions(f.permissions() | QFile::WriteOwner);
}

// Writes the lines, each ending in CR LF, in Windows-1254; the old file is replaced only once the
// new one is complete.
bool writeLines(const QString& dataRoot, const QString& storedPath, const QStringList& lines) {
    // Parent folders are created first, because QSaveFile cannot create a file in a missing
    // folder.
    const QString file = resolvePath(dataRoot, storedPath);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Clears a read-only flag so the existing file does not block the replacement at commit.
    makeWritable(file);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += cp1254::encode(line);
        bytes += "\r\n";
    }
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // open or commit leaves the old file intact and returns false.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(bytes);
    return out.commit();
}

// Stored-path form with a "\" separator; resolvePath turns it into a real path under the data
// root.
QString logsPath(const QString& name) {
    return QStringLiteral("logs\\") + name;
}

} // namespace

// ---- documents and programs ---------------------------------------------------------------------

void open_document(AppContext& ctx, const QString& path) {
    openWith(ctx, path,
             {QStringLiteral(".doc"), QStringLiteral("Microsoft Word"), QStringLiteral("Word Bulunamadı")});
}

void open_spreadsheet(AppContext& ctx, const QString& path) {
    openWith(ctx, path,
             {QStringLiteral(".xls"), QStringLiteral("Microsoft Excel"), QStringLiteral("Excel Bulunamadı")});
}

// Only the last three characters count, case-insensitively: "Liste.XLS" gives true, while
// "Liste.xlsx" ends in "lsx" and gives false, so open_by_type sends it to open_document.
bool isSpreadsheetPath(const QString& path) {
    return path.size() >= 3 && path.right(3).compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0;
}

void open_by_type(AppContext& ctx, const QString& path) {
    if (isSpreadsheetPath(path))
        open_spreadsheet(ctx, path);
    else
        open_document(ctx, path);
}

// Quoted example: "\"C:\\A B\\w.exe\" /n" gives C:\A B\w.exe. Unquoted: "w.exe /n" gives w.exe. A
// quoted command with no closing quote gives everything after the opening quote.
QString programFromOpenCommand(const QString& command) {
    if (command.startsWith(QLatin1Char('"'))) {
        const QString rest = command.mid(1);
        const qsizetype quote = rest.indexOf(QLatin1Char('"'));
        return quote < 0 ? rest : rest.left(quote);
    }
    const qsizetype blank = command.indexOf(QLatin1Char(' '));
    return blank < 0 ? command : command.left(blank);
}

// The whole answer is first tested as a file, so a bare path containing blanks is not cut at its
// first blank. The result is returned only if it names an existing file; otherwise it is empty.
QString find_associated_program(AppContext& ctx, const QString& extension) {
    const QString answer = ctx.desktop->associatedApplication(extension);
    if (answer.isEmpty())
        return {};
    // A bare path (possibly with blanks) is taken as it is; otherwise the answer is a command line.
    const QString program = QFileInfo(answer).isFile() ? answer : programFromOpenCommand(answer);
    return !program.isEmpty() && QFileInfo(program).isFile() ? program : QString();
}

// resolveProgram gives an empty string when the program cannot be found under the data root; that
// case shows the same "not found" text as a missing document.
void run_program(AppContext& ctx, const QString& command) {
    const QString full = resolveProgram(ctx.dataRoot, command);
    if (full.isEmpty()) {
        ctx.dialogs->message(kNotFound, MessageIcon::Error, QStringLiteral("Hata"));
        return;
    }
    // The working directory is the program's own folder. A start failure only shows a plain
    // message naming the full path.
    if (!ctx.desktop->startProgram(full, {}, QFileInfo(full).absolutePath()))
        ctx.dialogs->message(QLatin1Char('"') + full + QStringLiteral("\" açılamadı"), MessageIcon::None);
}

// ---- spreadsheet exports ------------------------------------------------------------------------

OpenResult openWorkbookFile(AppContext& ctx, const QString& path) {
    // The busy cursor covers only the desktop call; the result goes back unchanged for the caller
    // to report.
    BusyScope busy(ctx.busyCursor);
    return ctx.desktop->openFile(path);
}

// Example: "  a/b: c  " is trimmed, then "/" and ":" become "_", giving "a_b_ c". With stamp S the
// name is "a_b_ c S.xlsx", or "a_b_ c S (2).xlsx" and up if that exists.
QString newExportPath(AppContext& ctx, const QString& title) {
    QString base;
    for (const QChar c : title.trimmed()) {
        // Keep the name readable but a single, portable path component.
        const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
                            c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"') ||
                            c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|') ||
                            c.category() == QChar::Other_Control;
        base += unsafe ? QLatin1Char('_') : c;
    }
    // Leading dots are stripped, so ".rapor" becomes "rapor" and the name is never hidden or a
    // relative folder reference.
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    // Trimmed again after the 80-character cut, because the cut can leave a trailing blank; a
    // title made only of dots or blanks falls back to "Velora".
    base = base.left(80).trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Velora");
    const QString folder = ctx.settings->exportFolder();
    const QString stamp = ctx.clock->now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = folder + base + QLatin1Char(' ') + stamp + QStringLiteral(".xlsx");
    // The loop counts up from 2 until a free name appears, so an existing export is never
    // overwritten.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + base + QLatin1Char(' ') + stamp + QStringLiteral(" (%1).xlsx").arg(n);
    return path;
}

OpenResult saveAndOpenWorkbook(AppContext& ctx, const Workbook& workbook, const QString& title,
                               QString* writtenPath) {
    const QString path = newExportPath(ctx, title);
    // The path is reported before writing, so the caller knows the intended file even when the
    // write fails.
    if (writtenPath)
        *writtenPath = path;
    const Result<bool> written = writeXlsx(workbook, path);
    if (!written.ok()) {
        OpenResult failed;
        failed.status = OpenResult::Status::Failed;
        failed.errorNumber = written.failure->number;
        failed.description = written.failure->description;
        return failed;
    }
    return openWorkbookFile(ctx, path);
}

// The status starts as Opened and stays so when the desktop opens the file; each other outcome
// sets it explicitly.
WorkbookDelivery deliverWorkbook(AppContext& ctx, const Workbook& workbook, const QString& title) {
    WorkbookDelivery delivery;
    const QString exportPath = newExportPath(ctx, title);
    // Records the path before writing, so a WriteFailed delivery still names the file it meant to
    // write.
    auto write = [&](const QString& path) {
        delivery.path = path;
        const Result<bool> written = writeXlsx(workbook, path);
        if (written.ok())
            return true;
        delivery.status = WorkbookDelivery::Status::WriteFailed;
        delivery.failure = *written.failure;
        return false;
    };
    // The association check decides the route: with an .xlsx application the export folder is
    // used, otherwise the user picks a location.
    if (!ctx.desktop->associatedApplication(QStringLiteral(".xlsx")).isEmpty()) {
        if (!write(exportPath))
            return delivery;
        const OpenResult opened = openWorkbookFile(ctx, exportPath);
        // NoApplication after a successful write counts as Saved, and delivery.path already points
        // to the export folder file.
        if (opened.status == OpenResult::Status::NoApplication) {
            // The desktop changed its mind: the workbook stays where it was written.
            delivery.status = WorkbookDelivery::Status::Saved;
        } else if (!opened.ok()) {
            delivery.status = WorkbookDelivery::Status::OpenFailed;
            delivery.failure = Failure{opened.errorNumber, exportPath, 0, opened.description};
        }
        return delivery;
    }
    // The dialog proposes the export file's generated name inside the save folder; a blank answer
    // counts as a cancel.
    const std::optional<QString> chosen = ctx.dialogs->saveFile(
        kSaveWorkbookTitle, ctx.settings->saveFolder() + QFileInfo(exportPath).fileName(), kWorkbookFilter);
    if (!chosen || chosen->trimmed().isEmpty()) {
        delivery.status = WorkbookDelivery::Status::Cancelled;
        return delivery;
    }
    QString path = *chosen;
    // Appends the extension only when it is missing in any letter case, so "a.XLSX" is kept as it
    // is.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    if (write(path))
        delivery.status = WorkbookDelivery::Status::Saved;
    return delivery;
}

void reportWorkbookDelivery(AppContext& ctx, const WorkbookDelivery& delivery, const QString& failedText) {
    // Opened and Cancelled need no message, since the user either sees the workbook or chose to
    // stop.
    switch (delivery.status) {
    case WorkbookDelivery::Status::Opened:
    case WorkbookDelivery::Status::Cancelled:
        return;
    case WorkbookDelivery::Status::Saved:
        ctx.dialogs->message(QStringLiteral("Çalışma kitabı kaydedildi:\r\n") +
                                 QDir::toNativeSeparators(delivery.path) +
                                 QStringLiteral("\r\n\r\nBilgisayarınızda .xlsx dosyalarını açan bir program "
                                                "bulunmadığından dosya açılmadı."),
                             MessageIcon::Information, QStringLiteral("Excele Gönder"));
        return;
    case WorkbookDelivery::Status::WriteFailed:
        // The classic number of an export that could not be made.
        ctx.dialogs->message(failedText + QStringLiteral("\r\n(") + QDir::toNativeSeparators(delivery.path) +
                                 QStringLiteral(": ") + delivery.failure.description + QLatin1Char(')'),
                             MessageIcon::Error,
                             QStringLiteral("Hata #") + QString::number(ErrNoApplication));
        return;
    case WorkbookDelivery::Status::OpenFailed:
        ctx.dialogs->message(
            failedText + QStringLiteral("\r\n(") + delivery.failure.description + QLatin1Char(')'),
            MessageIcon::Error, QStringLiteral("Hata #") + QString::number(delivery.failure.number));
        return;
    }
}

// ---- search histories ---------------------------------------------------------------------------

bool saveSearchHistory(const QString& dataRoot, const QString& name, QStringList& items,
                       const QString& phrase) {
    // Only the first entry equal to the trimmed phrase is removed. Example: items ["elma", " armut
    // "] with phrase "armut" become ["armut", "elma"].
    const QString wanted = phrase.trimmed();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).trimmed() == wanted) {
            items.removeAt(i);
            break;
        }
    }
    // The caller's list keeps every item; only the first kMaxHistoryLines (24) reach the file.
    items.prepend(phrase);
    return writeLines(dataRoot, logsPath(name), items.mid(0, kMaxHistoryLines));
}

// A missing file or one that cannot be opened gives an empty list rather than an error.
QStringList loadSearchHistory(const QString& dataRoot, const QString& name) {
    QStringList lines;
    const QString file = resolvePath(dataRoot, logsPath(name));
    if (!QFileInfo(file).isFile())
        return lines;
    Result<RecordReader> opened = RecordReader::open(file);
    if (!opened.ok())
        return lines;
    RecordReader& reader = opened.value;
    QString line;
    while (!reader.atEnd() && reader.readLine(line))
        lines << line;
    return lines;
}

// ---- column widths ------------------------------------------------------------------------------

QString columnWidthsFile(const QString& window, const QString& control, int index) {
    // Example: window "Ana", control "Liste", index 2 gives "logs\Ana.Liste(2).log".
    return QStringLiteral("logs\\%1.%2(%3).log").arg(window, control).arg(index);
}

bool saveColumnWidths(const QString& dataRoot, const QString& file, const QList<int>& twips) {
    QStringList lines;
    lines.reserve(twips.size());
    for (const int w : twips)
        lines << QString::number(w);
    return writeLines(dataRoot, file, lines);
}

// Example with columnCount 4 and the lines "1200", "x", "900": 1200, then "x" fails toInt and
// keeps 1200, then 900, then the file ends and 900 repeats, giving [1200, 1200, 900, 900].
std::optional<QList<int>> loadColumnWidths(const QString& dataRoot, const QString& file, int columnCount) {
    const QString path = resolvePath(dataRoot, file);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    makeWritable(path);
    QList<int> widths;
    Result<RecordReader> opened = RecordReader::open(path);
    if (!opened.ok())
        return std::nullopt;
    RecordReader& reader = opened.value;
    int last = 0;
    // Once a read fails or the file ends, `more` stays false, so later columns never read again
    // and repeat `last`.
    bool more = true;
    FieldView field;
    for (int i = 0; i < columnCount; ++i) {
        if (more && !reader.atEnd() && reader.readField(field)) {
            bool ok = false;
            const int w = field.text().trimmed().toInt(&ok);
            if (ok)
                last = w;
        } else {
            more = false;
        }
        widths << last;
    }
    return widths;
}

} // namespace velora
