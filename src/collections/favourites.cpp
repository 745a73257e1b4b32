/*
 * Stores favourite documents as six-field records in one file under the data root and runs the
 * dialog flow that adds one. appendFavourite adds a record only after the existing file reads
 * through without a fault. removeFavourites reads every record, writes the survivors with
 * RecordWriter and saves atomically. readFavourites stops at the first broken record and reports
 * the line where that record begins. FavouriteMatcher and distinctSources serve the list's filter:
 * a source, a wildcard search over text folded by turkishFold, and whether repealed entries show.
 * Neither writer touches a file that fails to read, except when the file does not exist yet.
 */
#include "collections/favourites.h"

#include "collections/list_text_order.h"
#include "core/error_texts.h"
#include "core/failure_place.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace velora {

namespace {

const QString kAll = QStringLiteral("(Tümü)");

QString favouritesPath(const QString& dataRoot) {
    return resolvePath(dataRoot, kFavouritesFile);
}

// Compares date, hour, minute and second and ignores milliseconds; removal keys are matched on
// this.
bool sameSecond(const QDateTime& a, const QDateTime& b) {
    if (a.date() != b.date())
        return false;
    const QTime ta = a.time(), tb = b.time();
    return ta.hour() == tb.hour() && ta.minute() == tb.minute() && ta.second() == tb.second();
}

Failure fileFailure(int number, const QString& description) {
    return Failure{number, kFavouritesFile, 0, description};
}

// True when the file exists, is not empty and its last byte is not a line end: a record appended
// to it needs a line end first, or it would run into the last record.
bool lacksFinalLineEnd(const QString& path) {
    QFile file(path);
    // A file that cannot be opened or is empty needs no separator.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    if (!file.seek(file.size() - 1))
        return false;
    char last = 0;
    return file.getChar(&last) && last != '\n';
}

} // namespace

bool isRepealedFavourite(const Favourite& favourite) {
    return isRepealed(favourite.caption);
}

// Details are joined by "|" and shown with ", ": subject "A" with details "x|y" gives "A (x, y)".
QString favouriteCaption(const QString& subject, const QString& details) {
    if (details.isEmpty())
        return subject;
    QString shown = details;
    shown.replace(QLatin1Char('|'), QStringLiteral(", "));
    return subject + QStringLiteral(" (") + shown + QLatin1Char(')');
}

QString cleanFavouriteTitle(const QString& answer) {
    QString title = answer;
    title.replace(QLatin1Char('"'), QLatin1Char('\''));
    return title.trimmed();
}

Result<bool> appendFavourite(const QString& dataRoot, const Favourite& record, const QDateTime& now) {
    Result<bool> result;
    // A record appended after a broken one would never be read: refuse, and say where the fault is.
    const Result<std::vector<Favourite>> existing = readFavourites(dataRoot);
    // A missing file is accepted, because opening for append creates it.
    if (!existing.ok() && existing.failure->number != ErrFileNotFound) {
        result.failure = existing.failure;
        return result;
    }
    const QString path = favouritesPath(dataRoot);
    RecordWriter writer;
    if (lacksFinalLineEnd(path))
        writer.line(QString());
    // The field order must match readFavourites: title, source, caption, details, date, path. The
    // date written is now, not record.added.
    writer.string(record.title)
        .string(record.source)
        .string(record.caption)
        .string(record.details)
        .date(now)
        .string(record.path)
        .endRecord();

    QFile file(path);
    // Unbuffered, so a short write (disk full) shows in write()'s count.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        result.failure = fileFailure(ErrFileAccess, errorDescription(ErrFileAccess) + QStringLiteral(": ") +
                                                        file.errorString());
        return result;
    }
    // The size before writing is kept so that the rollback below can cut the file back to it.
    const qint64 sizeBefore = file.size();
    const QByteArray& bytes = writer.bytes();
    if (file.write(bytes) != bytes.size()) {
        result.failure = fileFailure(ErrFileAccess, errorDescription(ErrFileAccess) + QStringLiteral(": ") +
                                                        file.errorString());
        // A half-written record would break the file for every later reader: take it back.
        file.resize(sizeBefore);
        return result;
    }
    file.close();
    result.value = true;
    return result;
}

bool favouritesFileExists(const QString& dataRoot) {
    return fileExists(dataRoot, kFavouritesFile);
}

Result<std::vector<Favourite>> readFavourites(const QString& dataRoot) {
    Result<std::vector<Favourite>> result;
    // Callers such as appendFavourite treat this ErrFileNotFound as an empty list rather than a
    // fault.
    if (!favouritesFileExists(dataRoot)) {
        result.failure = fileFailure(ErrFileNotFound, errorDescription(ErrFileNotFound));
        return result;
    }
    Result<RecordReader> opened = RecordReader::open(favouritesPath(dataRoot));
    if (!opened.ok()) {
        result.failure = opened.failure;
        // The file is renamed to kFavouritesFile so that messages name the stored file and not the
        // resolved path.
        result.failure->file = kFavouritesFile;
        return result;
    }
    RecordReader& reader = opened.value;
    std::vector<FieldView> fields;
    fields.reserve(6);
    while (!reader.atEnd()) {
        // Faults are told at the line where the broken record starts: that is the one to mend.
        const int recordLine = reader.line();
        if (!reader.readFields(6, fields)) {
            result.failure = reader.failure();
            result.failure->file = kFavouritesFile;
            result.failure->line = recordLine;
            break;
        }
        // The fifth field must come back as a valid date; anything else ends the read at this
        // record.
        if (fields[4].kind != FieldView::Kind::Date || !fields[4].date.isValid()) {
            result.failure = Failure{ErrTypeMismatch, kFavouritesFile, recordLine,
                                     QStringLiteral("The added date is not a date")};
            break;
        }
        // Records read before a fault stay in result.value with the failure set, so callers must
        // check ok() before trusting the list as complete.
        result.value.push_back(Favourite{fields[0].text(), fields[1].text(), fields[2].text(),
                                         fields[3].text(), fields[4].date, fields[5].text()});
    }
    return result;
}

Result<int> removeFavourites(const QString& dataRoot, const std::vector<FavouriteKey>& keys) {
    Result<int> result;
    Result<std::vector<Favourite>> read = readFavourites(dataRoot);
    if (!read.ok()) {
        // A partial read must never replace the file: the records after the fault would be lost.
        result.failure = read.failure;
        return result;
    }
    // A favourite goes when any key has its caption and an added time equal to the second; every
    // record that matches is dropped, including duplicates of one key.
    auto chosen = [&keys](const Favourite& f) {
        return std::any_of(keys.begin(), keys.end(), [&f](const FavouriteKey& key) {
            return key.caption == f.caption && sameSecond(key.added, f.added);
        });
    };
    RecordWriter writer;
    int removed = 0;
    for (const Favourite& f : read.value) {
        if (chosen(f)) {
            ++removed;
            continue;
        }
        writer.string(f.title)
            .string(f.source)
            .string(f.caption)
            .string(f.details)
            .date(f.added)
            .string(f.path)
            .endRecord();
    }
    result.value = removed;
    // When nothing was removed the file is left as it was, with no rewrite.
    if (removed == 0)
        return result;
    Result<bool> saved = writer.saveAtomically(favouritesPath(dataRoot));
    if (!saved.ok()) {
        result.failure = saved.failure;
        // A failed save resets the count to 0, so no removal is reported that did not reach the
        // file.
        result.value = 0;
    }
    return result;
}

QStringList distinctSources(const std::vector<Favourite>& favourites) {
    QStringList sources;
    for (const Favourite& f : favourites)
        sources << f.source;
    // Duplicates are removed before sorting; stable_sort keeps first-seen order among texts that
    // listTextLess ranks equal.
    sources.removeDuplicates();
    std::stable_sort(sources.begin(), sources.end(),
                     [](const QString& a, const QString& b) { return listTextLess(a, b); });
    return sources;
}

// kAll clears the source, so the matcher accepts every source; the folded search is wrapped in "*"
// so that it can match anywhere in the text.
FavouriteMatcher::FavouriteMatcher(const FavouriteFilter& filter)
    : m_source(filter.source == kAll ? QString() : filter.source),
      m_pattern(QLatin1Char('*') + turkishFold(filter.searchText) + QLatin1Char('*')),
      m_showRepealed(filter.showRepealed) {}

bool FavouriteMatcher::operator()(const Favourite& favourite) const {
    if (!m_source.isEmpty() && favourite.source != m_source)
        return false;
    if (!m_showRepealed && isRepealedFavourite(favourite))
        return false;
    // Caption and title are searched together, joined by a space and folded the same way as the
    // pattern.
    return wildcardMatch(turkishFold(favourite.caption + QLatin1Char(' ') + favourite.title), m_pattern);
}

bool addFavourite(AppContext& context, const FavouriteCandidate& candidate) {
    const QString caption = favouriteCaption(candidate.subject, candidate.details);
    const std::optional<QString> answer = context.dialogs->input(
        QStringLiteral("Sık kullanılanlara eklenecek dosya için mevcut başlığı değiştirmek istiyorsanız, "
                       "aşağıdaki bölüme yazabilirsiniz."),
        QStringLiteral("Sık Kullanılanlara Ekle"), caption);
    // Cancelling the dialog adds nothing.
    if (!answer)
        return false;
    // A title of blanks alone would give a nameless favourite: treated as an empty answer.
    const QString title = cleanFavouriteTitle(*answer);
    if (title.isEmpty())
        return false;

    // The added date is left empty here because appendFavourite stamps the record with the clock's
    // time.
    Favourite record{title, candidate.source, caption, candidate.details, {}, candidate.path};
    Result<bool> appended = appendFavourite(context.dataRoot, record, context.clock->now());
    if (!appended.ok()) {
        // failurePlace shows where the fault lies, for example the broken record that made the
        // append refuse.
        context.dialogs->message(QStringLiteral("Sık Kullanılanlara Eklenirken Hata Oluştu.\r\n") +
                                     failurePlace(*appended.failure),
                                 MessageIcon::Error, QStringLiteral("Hata"));
        return false;
    }
    context.dialogs->message(QStringLiteral("Sık Kullanılanlara Eklendi."), MessageIcon::Information);
    return true;
}

} // namespace velora
