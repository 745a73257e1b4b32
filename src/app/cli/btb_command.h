#pragma once

#include "cli_command.h"

#include "btb/btb_records.h"

namespace velora::cli {

// Writes the print page of record `index` of `listing` as a PDF file; an exit code. It draws with
// QtGui, so only the full program links it (btb_pdf_command.cpp sets the pointer); in velora-cli it
// stays null and `btb --pdf` is handed over.
using BtbPdfWriter = int (*)(const btb::Listing& listing, int index, const QString& out,
                             const CliOptions& options);
extern BtbPdfWriter btbPdfWriter;

} // namespace velora::cli
