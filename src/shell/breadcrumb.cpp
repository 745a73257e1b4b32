#include "shell/breadcrumb.h"

#include <algorithm>

namespace velora {

BreadcrumbLayout layoutBreadcrumb(const QString& top, const QString& sub, const BreadcrumbGeometry& g,
                                  const std::function<int(const QString&)>& measure, int ellipsisWidth) {
    BreadcrumbLayout out;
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
    int visibleEnd = g.captionLeft + out.captionWidth;
    if (tooClose(out.caption)) {
        out.captionWidth = std::max(0, g.rightLimit - (g.cutEnd + g.markerWidth) - g.captionLeft);
        out.ellipsis = true;
        // The marker follows what is visible, so it never covers the ellipsis.
        visibleEnd = g.captionLeft + out.captionWidth + ellipsisWidth;
    }
    out.markerLeft = visibleEnd + g.markerGap;
    out.pieceRight = out.markerLeft + g.pieceOverlap;
    return out;
}

} // namespace velora
