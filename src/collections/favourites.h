#pragma once

#include "core/errors.h"
#include "platform/app_context.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace velora {

// The favourites file "Favorities.dll" at the data root: one six-field record per favourite,
// appended in the order the favourites were added.
inline const QString kFavouritesFile = QStringLiteral("Favorities.dll");

struct Favourite {
    QString title;   // the name shown in the favourites list, chosen by the user
    QString source;  // where the document was found ("Tebliğler - " + category, the main title...)
    QString caption; // the subject, plus " (details)" when there are details
    QString details; // "Name:value" pairs joined by "|"; may be empty
    QDateTime added; // local date-time of the addition (to the second)
    QString path;    // document path relative to the data root, "\" separators
};

// A favourite is repealed when its caption contains "mülga" in any letter case.
bool isRepealedFavourite(const Favourite& favourite);

// The caption of a new favourite: the subject, followed, when the details are not empty, by " ("
// + the details with each "|" turned into ", " + ")".
QString favouriteCaption(const QString& subject, const QString& details);

// The title typed by the user as stored: double quotes become apostrophes, blanks trimmed.
QString cleanFavouriteTitle(const QString& answer);

// Appends one record to the favourites file (creating it when missing). The record's `added` is
// ignored: `now` is written instead (the date alone at midnight, milliseconds aside). A file that
// cannot be read whole is left as it is and its failure (file and line) returned: a record added
// after a broken one would never be listed.
Result<bool> appendFavourite(const QString& dataRoot, const Favourite& record, const QDateTime& now);

// Every favourite of the file, in file order. A missing file fails with 53; a broken record
// (wrong field count, an added value that is not a date) stops the read and keeps what came before.
Result<std::vector<Favourite>> readFavourites(const QString& dataRoot);

bool favouritesFileExists(const QString& dataRoot);

// A favourite is identified by its caption and its added date-time (to the second).
struct FavouriteKey {
    QString caption;
    QDateTime added;
};

// Removes every record matching one of `keys` and keeps the others in their order. The new file is
// written completely before it replaces the old one, so a failure at any point leaves the old file
// as it was. Nothing is rewritten when the file cannot be read whole. Returns the number removed.
Result<int> removeFavourites(const QString& dataRoot, const std::vector<FavouriteKey>& keys);

// --- The favourites view's rules ---

// "(Tümü)" is not included: the distinct sources in alphabetical order, ignoring case.
QStringList distinctSources(const std::vector<Favourite>& favourites);

// Which favourites the view lists.
struct FavouriteFilter {
    QString source;            // "" or "(Tümü)" = every source
    QString searchText;        // the search box; "*", "?", "#" and "[...]" are wildcards
    bool showRepealed = false; // repealed favourites listed too
};
// Tells which favourites pass the filter. The search text is found anywhere in caption + " " +
// title, both folded to lower case the Turkish way.
class FavouriteMatcher {
public:
    explicit FavouriteMatcher(const FavouriteFilter& filter);
    bool operator()(const Favourite& favourite) const;

private:
    QString m_source;
    QString m_pattern;
    bool m_showRepealed = false;
};

// --- Adding a favourite, the same steps for every document list ---

// What a view supplies for its chosen entry.
struct FavouriteCandidate {
    QString subject; // the entry's subject / title
    QString details; // "Name:value" pairs joined by "|", or ""
    QString source;  // collection and category, or the main window's title line
    QString path;    // document path relative to the data root, as "Oku" opens it
};

// Asks for the title (default: the caption), appends the record stamped with the clock's time and
// reports the outcome through the Dialogs seam. Cancelling, or confirming an empty title, adds
// nothing and shows nothing. Returns true when a favourite was added.
bool addFavourite(AppContext& context, const FavouriteCandidate& candidate);

} // namespace velora
