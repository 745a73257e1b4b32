/*
 * Computes where the breadcrumb caption, its optional " ..." and the marker go, from the geometry
 * and a text-measuring callback; nothing is drawn here.
 */
#include "shell/breadcrumb.h"

#include <algorithm>

namespace velora {

BreadcrumbLayout layoutBreadcrumb(const QString& top, const QString& sub, const BreadcrumbGeometry& g,
                                  const std::function<int(const QString&)>& measure, int ellipsisWidth) {
    BreadcrumbLayout out;
    // The caption must end before this point. Example: rightLimit 5000, keepClear 220 and
    // markerWidth 300 give 4480.
    const int clearLimit = g.rightLimit - (g.keepClear + g.markerWidth);
    auto tooClose = [&](const QString& text) { return g.captionLeft + measure(text) > clearLimit; };

    if (sub.isEmpty()) {
        out.caption = top;
    } else {
        out.caption = top + QStringLiteral(" - ") + sub;
        if (tooClose(out.caption))
            out.caption = sub;
    }
    out.captionWidth = measure(out.caption);
    out.markerLeft = g.captionLeft + out.captionWidth + g.markerGap;
    if (tooClose(out.caption)) {
        // A cut caption ends cutEnd + markerWidth before the limit, clamped at 0 so a narrow bar
        // never gives a negative width. Example: captionLeft 100, limit 5000, cutEnd 350, marker
        // 300 give 4250.
        out.captionWidth = std::max(0, g.rightLimit - (g.cutEnd + g.markerWidth) - g.captionLeft);
        out.ellipsis = true;
        // The marker follows the ellipsis, so it never covers it and stays inside the limit.
        out.markerLeft = g.captionLeft + out.captionWidth + ellipsisWidth + g.cutMarkerGap;
    }
    out.pieceRight = out.markerLeft + g.pieceOverlap;
    return out;
}

} // namespace velora
