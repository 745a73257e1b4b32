#pragma once

#include <QString>
#include <functional>

namespace velora {

// Geometry of the breadcrumb bar, all in one unit (the caller's pixels).
struct BreadcrumbGeometry {
    int captionLeft = 0;  // left edge of the caption label
    int rightLimit = 0;   // the point up to which the breadcrumb may extend
    int markerWidth = 0;  // width of the marker picture Image6
    int keepClear = 0;    // 220 units: room kept before the limit
    int cutEnd = 0;       // 350 units: where a cut caption ends, before the limit
    int markerGap = 0;    // 200 units: from the caption's end to the marker
    int cutMarkerGap = 0; // from the ellipsis to the marker when the caption is cut
    int pieceOverlap = 0; // 20 units: the background piece reaches past the marker's left edge
};

struct BreadcrumbLayout {
    QString caption;       // text of Label1
    int captionWidth = 0;  // width of Label1 (narrowed when cut)
    bool ellipsis = false; // Label6 " ..." shown right after Label1
    int markerLeft = 0;    // left edge of Image6
    int pieceRight = 0;    // right edge of the background piece Image5
};

// CaptionAyarla: "top - sub", or the sub-entry alone when the pair would come too close to the
// limit, cut with an ellipsis when even that does not fit. `measure` gives a text's width and
// `ellipsisWidth` the width of the " ..." label.
BreadcrumbLayout layoutBreadcrumb(const QString& top, const QString& sub, const BreadcrumbGeometry& g,
                                  const std::function<int(const QString&)>& measure, int ellipsisWidth);

} // namespace velora
