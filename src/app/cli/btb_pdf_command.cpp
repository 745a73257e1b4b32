// btb --pdf: the print page of one record as a PDF file (the full program only: QtGui).
#include "btb_command.h"

#include "btb/btb_outputs.h"
#include "btb/page/btb_page.h"
#include "platform/app_settings.h"

namespace velora::cli {
namespace {

int writeRecordPdf(const btb::Listing& listing, int index, const QString& out, const CliOptions& options) {
    btb::PrintPage page;
    page.record = btb::shownRecord(listing.record(index), listing.validity(index), options.dataRoot);
    page.picture = btb::loadPicture(page.record.picturePath);
    AppSettings settings;
    page.maker = {settings.makerWeb(), settings.makerPhone(), settings.makerFax()};
    if (!page.picture.problem.isEmpty())
        printErr(QStringLiteral("velora-cli btb: ") + page.picture.problem + u'\n');
    QString error;
    if (!btb::writePdf(out, page, &error))
        return badUse(error);
    return ExitFound;
}

const bool registered = (btbPdfWriter = &writeRecordPdf, true);

} // namespace
} // namespace velora::cli
