#pragma once

#include <string_view>

namespace velora {

// True when every line of the record file's content is one record of `fieldCount` fields that
// the record reader reads from that line alone: fields separated by commas, each either quoted
// (no quote and no line break inside, nothing between the closing quote and the comma or line
// end) or bare (no quote, comma or "#" in it); lines end in CR LF or LF; no empty line. In such a
// file a record starts at every line start, so a scan can go straight to the line that holds a
// match instead of reading every record before it. `content` is the file up to the reader's end
// of content (RecordReader::contentEnd()). False for anything else: the file is then read record
// by record, which also finds its faults.
bool linesAreRecords(std::string_view content, int fieldCount);

namespace detail {
// Whether linesAreRecords may use AVX2 where the processor has it (tests check both ways agree).
void setRecordLinesAvx2(bool allowed);
} // namespace detail

} // namespace velora
