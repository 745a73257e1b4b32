// Breadcrumb layout, provinces, exchange rates and server addresses.
#include "shell/breadcrumb.h"
#include "shell/exchange_rates.h"
#include "shell/provinces.h"
#include "shell/server_pages.h"
#include "support/fake_http.h"
#include "support/fake_settings.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// Builds QStrings from UTF-8 literals, so the Turkish letters in the expected texts survive the
// conversion.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// 10 units per character keeps the arithmetic readable.
int measure(const QString& t) {
    // Passed to layoutBreadcrumb as its width function, so every width in these tests is ten times
    // a character count.
    return int(t.size()) * 10;
}

// The caption starts at x 100 and the layout may reach 600, reserving keepClear plus markerWidth
// for an uncut caption and cutEnd plus markerWidth for a cut one.
BreadcrumbGeometry bar() {
    BreadcrumbGeometry g;
    g.captionLeft = 100;
    g.rightLimit = 600;
    g.markerWidth = 20;
    g.keepClear = 22;
    g.cutEnd = 35;
    g.markerGap = 20;
    g.cutMarkerGap = 6;
    g.pieceOverlap = 2;
    return g;
}

} // namespace

TEST(Breadcrumb, TopLevelAloneAndPairThatFits) {
    // The final 30 enters the marker position only after a cut, as the cut case below shows; here
    // the caption fits and it plays no part.
    auto l = layoutBreadcrumb(u("Tebliğler"), QString(), bar(), measure, 30);
    EXPECT_EQ(l.caption, u("Tebliğler"));
    EXPECT_FALSE(l.ellipsis);
    EXPECT_EQ(l.captionWidth, 90);
    // Nine characters give a width of 90, and the marker follows after markerGap: 100 + 90 + 20 =
    // 210; the piece ends pieceOverlap past it, at 212.
    EXPECT_EQ(l.markerLeft, 100 + 90 + 20);
    EXPECT_EQ(l.pieceRight, l.markerLeft + 2);

    l = layoutBreadcrumb(u("Tebliğler"), u("İhracat"), bar(), measure, 30);
    // A pair that fits is shown as the top-level caption, a spaced dash and the sub-entry.
    EXPECT_EQ(l.caption, u("Tebliğler - İhracat"));
    EXPECT_FALSE(l.ellipsis);
}

TEST(Breadcrumb, CutRules) {
    // Room up to 600 - (22 + 20) = 558, i.e. 45 characters from 100.
    const QString top = QString(20, QLatin1Char('T'));
    // Pair of 20 + 3 + 22 = 45 characters ends exactly at the limit: kept.
    auto l = layoutBreadcrumb(top, QString(22, QLatin1Char('s')), bar(), measure, 30);
    EXPECT_EQ(l.caption.size(), 45);
    EXPECT_FALSE(l.ellipsis);
    // One more character: the sub-entry alone.
    l = layoutBreadcrumb(top, QString(23, QLatin1Char('s')), bar(), measure, 30);
    // Forty-six characters would reach 560, past 558, so only the 23-character sub-entry is shown,
    // 230 wide.
    EXPECT_EQ(l.caption, QString(23, QLatin1Char('s')));
    EXPECT_FALSE(l.ellipsis);
    EXPECT_EQ(l.captionWidth, 230);
    // A sub-entry that alone passes the limit is cut before 600 - (35 + 20) with " ...".
    l = layoutBreadcrumb(top, QString(50, QLatin1Char('s')), bar(), measure, 30);
    EXPECT_EQ(l.caption, QString(50, QLatin1Char('s')));
    EXPECT_TRUE(l.ellipsis);
    // The cut caption gets the whole room up to the cut limit: 600 - 55 = 545, less the start at
    // 100, is 445.
    EXPECT_EQ(l.captionWidth, 600 - 55 - 100);
    // After a cut the marker sits past the caption, the final 30 and cutMarkerGap: 100 + 445 + 30
    // + 6 = 581.
    EXPECT_EQ(l.markerLeft, 100 + l.captionWidth + 30 + 6);
    // A long top-level caption alone is cut the same way.
    l = layoutBreadcrumb(QString(60, QLatin1Char('T')), QString(), bar(), measure, 30);
    EXPECT_TRUE(l.ellipsis);
}

TEST(Provinces, EightyOneInTurkishOrder) {
    const QStringList& p = provinceNames();
    ASSERT_EQ(p.size(), 81);
    EXPECT_EQ(p.front(), u("ADANA"));
    EXPECT_EQ(p.back(), u("ZONGULDAK"));
    EXPECT_TRUE(p.contains(u("İÇEL")));
    EXPECT_FALSE(p.contains(u("MERSİN")));
    // Converting to a set drops duplicates, so a size of 81 means every name is distinct.
    EXPECT_EQ(QSet<QString>(p.begin(), p.end()).size(), 81);
    // The 29 capital letters in Turkish alphabetical order; names are ranked by letter position
    // here, not by code point, so Ç sorts between C and D.
    const QString alphabet = u("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    auto less = [&](const QString& a, const QString& b) {
        for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
            const auto x = alphabet.indexOf(a[i]), y = alphabet.indexOf(b[i]);
            // Any character outside the alphabet, such as a space or a lower-case letter, gets
            // index -1 and fails here.
            EXPECT_GE(x, 0) << a.toStdString();
            if (x != y)
                return x < y;
        }
        // When one name is a prefix of the other, the shorter sorts first.
        return a.size() < b.size();
    };
    for (int i = 1; i < p.size(); ++i)
        EXPECT_TRUE(less(p[i - 1], p[i])) << p[i - 1].toStdString() << " / " << p[i].toStdString();
}

TEST(ExchangeRates, FieldsFromTheAnswer) {
    // The answer is pipe-separated: dollar selling, euro selling, dollar buying, euro buying, then
    // the date, as the expected fields show; each rate gets a TL suffix.
    const auto r = parseExchangeRates(u("32,1540|34,8120|32,0970|34,7410|15.01.2024"));
    EXPECT_EQ(r.dollarBuying, u("32,0970 TL"));
    EXPECT_EQ(r.dollarSelling, u("32,1540 TL"));
    EXPECT_EQ(r.euroBuying, u("34,7410 TL"));
    EXPECT_EQ(r.euroSelling, u("34,8120 TL"));
    EXPECT_EQ(r.title, u("DÖVİZ KURLARI (15.01.2024)"));

    // With only two fields the buying rates are missing: they read as a dash, and the title has no
    // date in parentheses.
    const auto partial = parseExchangeRates(u("32,15|34,81"));
    EXPECT_EQ(partial.dollarSelling, u("32,15 TL"));
    EXPECT_EQ(partial.dollarBuying, u("-"));
    EXPECT_EQ(partial.euroBuying, u("-"));
    EXPECT_EQ(partial.title, u("DÖVİZ KURLARI"));
}

TEST(ServerPages, AddressesAndReachability) {
    test::FakeSettings settings;
    settings.setValue(u("server/base_url"), u("http://127.0.0.1:9"));
    EXPECT_EQ(serverPage(settings, page::kReachability).toString(),
              u("http://127.0.0.1:9/lisans_v2/net_control.php?"));
    EXPECT_EQ(referencesPage(settings).toString(),
              u("http://127.0.0.1:9/lisans_v2/mini_referans.php?v=normal"));
    // A province is added as the sehir parameter, after v=normal in the decoded query.
    EXPECT_EQ(referencesPage(settings, u("İÇEL")).query(QUrl::FullyDecoded), u("v=normal&sehir=İÇEL"));

    test::FakeHttp http;
    const QUrl probe = serverPage(settings, page::kReachability);
    // With no answer registered for the probe the server counts as unreachable; the probe is one
    // request with a 3000 ms timeout.
    EXPECT_FALSE(serverReachable(http, settings)); // no answer
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].timeoutMs, 3000);
    // Whitespace and CRLF around 1 are ignored, yet 0 and 11 are both refused, so the answer must
    // be 1 itself and not merely start with it.
    http.answer(probe, u(" 1\r\n"));
    EXPECT_TRUE(serverReachable(http, settings));
    http.answer(probe, u("0"));
    EXPECT_FALSE(serverReachable(http, settings));
    http.answer(probe, u("11"));
    EXPECT_FALSE(serverReachable(http, settings));
}
