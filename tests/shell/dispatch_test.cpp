/*
 * Checks the table that turns a menu key and an entry number into a view name and an action, and
 * the rule that decides whether the same pair is dispatched again. Each `Case` row of `kCases`
 * becomes its own parameterised test run through `dispatchStep`. Each run compares the view and
 * action, then only the fields that row's action uses. Separate tests cover pairs that have no
 * row, which actions count as tool windows, and how `dispatchMark` and `shouldDispatch` work
 * together to suppress a repeat.
 */
#include "shell/dispatch.h"

#include <gtest/gtest.h>

using namespace velora;

namespace {

// Decodes the literal as UTF-8, so the Turkish titles, file names and list names in the table
// compare equal to the QString values that `dispatchStep` returns.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// One expected row. `title` and `file` are checked only for LoadList, `number` only for
// LoadSource, SelectPosition and SelectPositionFocus, and `name` only for SelectName. Fields a
// row's action does not use are left empty or zero and are never compared.
struct Case {
    const char* key;
    int no;
    const char* view;
    DispatchAction action;
    const char* title;
    const char* file;
    int number;
    const char* name;
};

using A = DispatchAction;

// Every row of the dispatch table, with the numbers that reach it.
const Case kCases[] = {
    {"", 0, "Anasayfa", A::None, "", "", 0, ""},
    {"", 7, "Anasayfa", A::None, "", "", 0, ""},
    {"kanunu", 0, "BirLink", A::LoadList, "Gümrük Kanunu", "Gümrük Kanunu .doc", 0, ""},
    {"yonetmeligi", 0, "BirLink", A::LoadList, "Gümrük Yönetmeliği ve GİKY",
     "Dosyalar\\Yönetmelik 2009\\Gümrük Yönetmeliği 08.10.2009.doc", 0, ""},
    {"yonetmeligi", 1, "YEkleri", A::LoadSource, "", "", 1, ""},
    {"yonetmeligi", 2, "YEkleri", A::LoadSource, "", "", 0, ""},
    {"tarife", 0, "Hepsi", A::LoadList, "TARİFE MEVZUATI", "Tarife.dll", 0, ""},
    {"tarife", 1, "Tarife", A::TariffWindow, "", "", 0, ""},
    {"tarife", 2, "Btbler", A::BtbWindow, "", "", 0, ""},
    {"tarife", 3, "FindEsya", A::GoodsIndexWindow, "", "", 0, ""},
    {"tarife", 4, "Tasarruflu", A::SelectName, "", "", 0, "Tarife Mevzuatı"},
    {"tebligler", 0, "Teblig", A::SelectPosition, "", "", 0, ""},
    {"tebligler", 6, "Teblig", A::SelectPosition, "", "", 6, ""},
    {"genelgeler", 3, "Genelge", A::SelectPosition, "", "", 3, ""},
    {"tasarruflu", 2, "Tasarruflu", A::SelectPositionFocus, "", "", 2, ""},
    {"ithalat", 0, "Hepsi", A::LoadList, "İTHALAT MEVZUATI", "İthalat.dll", 0, ""},
    {"ithalat", 1, "Teblig", A::SelectName, "", "", 0, "İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"},
    {"ithalat", 2, "Tasarruflu", A::SelectName, "", "", 0, "İthalat Mevzuatı"},
    {"ithalat", 3, "Tasarruflu", A::SelectName, "", "", 0, "Bedelsiz İthalat Mevzuatı"},
    {"ithalat", 4, "Tasarruflu", A::SelectName, "", "", 0, "Muayene Kriterleri ve Tahlil"},
    {"gecici", 0, "Hepsi", A::LoadList, "GEÇİCİ İTHALAT MEVZUATI", "Geciciİthalat.dll", 0, ""},
    {"gecici", 1, "Tasarruflu", A::SelectName, "", "", 0, "Geçici İthalat Mevzuatı"},
    {"muafiyet", 0, "Hepsi", A::LoadList, "MUAFİYETLER VE YOLCU İŞLEMLERİ", "muafiyet.dll", 0, ""},
    {"muafiyet", 1, "Hepsi", A::LoadList, "MUAFİYETLERLE İLGİLİ DİĞER MER'İ MEVZUAT", "muafiyetler2.dll", 0,
     ""},
    {"muafiyet", 2, "Tasarruflu", A::SelectName, "", "", 0, "Muafiyetler ve İstisnalar"},
    {"muafiyet", 3, "Tasarruflu", A::SelectName, "", "", 0, "Yolcu İşlemleri-Zati Eşya ve Naklihane"},
    {"yatirim", 0, "Hepsi", A::LoadList, "YATIRIM TEŞVİK MEVZUATI", "Yatırım Teşvik.dll", 0, ""},
    {"yatirim", 1, "Tasarruflu", A::SelectName, "", "", 0, "Yatırım Teşvik Mevzuatı"},
    {"ihracat", 0, "Hepsi", A::LoadList, "İHRACAT MEVZUATI", "İhracat.dll", 0, ""},
    {"ihracat", 1, "Teblig", A::SelectName, "", "", 0, "İhracat Tebliğleri"},
    {"ihracat", 2, "Tasarruflu", A::SelectName, "", "", 0, "İhracat Mevzuatı"},
    {"dahilde", 0, "Hepsi", A::LoadList, "DAHİLDE İŞLEME MEVZUATI", "Dahilde İşleme.dll", 0, ""},
    {"dahilde", 1, "Tasarruflu", A::SelectName, "", "", 0, "Dahilde İşleme Mevzuatı"},
    {"dahilde", 2, "Tasarruflu", A::SelectName, "", "", 0, "Telafi Edici Vergi"},
    {"dis", 0, "Ticaret", A::SelectPosition, "", "", 0, ""},
    {"dis", 9, "Ticaret", A::SelectPosition, "", "", 9, ""},
    {"mense", 0, "Hepsi", A::LoadList, "MENŞE MEVZUATI", "menşe.dll", 0, ""},
    {"mense", 1, "Tasarruflu", A::SelectName, "", "", 0, "A.TR-EUR.1 ve Menşe Belgeleri"},
    {"kacakcilik", 0, "Hepsi", A::LoadList, "KAÇAKÇILIK MEVZUATI", "Kacak.dll", 0, ""},
    {"kacakcilik", 1, "Tasarruflu", A::SelectName, "", "", 0, "Kaçakçılık Mevzuatı"},
    {"kacakcilik", 2, "Khk", A::SelectPosition, "", "", 5, ""},
    {"tasfiye", 0, "Hepsi", A::LoadList, "TASFİYE MEVZUATI", "tasfiye.dll", 0, ""},
    {"tasfiye", 1, "Tasarruflu", A::SelectName, "", "", 0, "Tasfiye Mevzuatı"},
    {"transit", 0, "Hepsi", A::LoadList, "TIR - TRANSİT MEVZUATI", "TIR Transit.dll", 0, ""},
    {"transit", 1, "Tasarruflu", A::SelectName, "", "", 0, "TIR Karnesi"},
    {"transit", 2, "Tasarruflu", A::SelectName, "", "", 0, "Transit Mevzuatı"},
    {"transit", 3, "Tasarruflu", A::SelectName, "", "", 0, "Taşıt Giriş-Çıkış Formu"},
    {"ilgkan", 0, "YEkleri", A::LoadSource, "", "", 2, ""},
    {"ilgyon", 0, "Hepsi", A::LoadList, "DİĞER YÖNETMELİKLER", "Yönetmelikler.dll", 0, ""},
    {"khkbkk", 0, "Khk", A::SelectPosition, "", "", 0, ""},
    {"khkbkk", 4, "Khk", A::SelectPosition, "", "", 4, ""},
    {"kdvotv", 0, "Hepsi", A::LoadList, "KDV ve ÖTV MEVZUATI", "Kdvotv.dll", 0, ""},
    {"kdvotv", 1, "Teblig", A::SelectPosition, "", "", 4, ""},
    {"kdvotv", 2, "Tasarruflu", A::SelectName, "", "", 0, "Katma Değer Vergisi (KDV)"},
    {"kdvotv", 3, "Teblig", A::SelectPosition, "", "", 5, ""},
    {"kdvotv", 4, "Tasarruflu", A::SelectName, "", "", 0, "Özel Tüketim Vergisi (ÖTV)"},
    {"kambiyo", 0, "Hepsi", A::LoadList, "KAMBİYO MEVZUATI", "Kambiyo.dll", 0, ""},
    {"icdenetim", 0, "Hepsi", A::LoadList, "İÇ DENETİM MEVZUATI", "icdenetim.dll", 0, ""},
    {"favorities", 0, "Favorities", A::None, "", "", 0, ""},
    // Rows whose number is "any" answer every entry number the same way.
    {"kanunu", 3, "BirLink", A::LoadList, "Gümrük Kanunu", "Gümrük Kanunu .doc", 0, ""},
    {"ilgkan", 5, "YEkleri", A::LoadSource, "", "", 2, ""},
    {"ilgyon", 2, "Hepsi", A::LoadList, "DİĞER YÖNETMELİKLER", "Yönetmelikler.dll", 0, ""},
    {"kambiyo", 7, "Hepsi", A::LoadList, "KAMBİYO MEVZUATI", "Kambiyo.dll", 0, ""},
    {"icdenetim", 1, "Hepsi", A::LoadList, "İÇ DENETİM MEVZUATI", "icdenetim.dll", 0, ""},
    {"favorities", 4, "Favorities", A::None, "", "", 0, ""},
    {"tebligler", 1, "Teblig", A::SelectPosition, "", "", 1, ""},
    {"genelgeler", 0, "Genelge", A::SelectPosition, "", "", 0, ""},
    {"tasarruflu", 11, "Tasarruflu", A::SelectPositionFocus, "", "", 11, ""},
    {"khkbkk", 12, "Khk", A::SelectPosition, "", "", 12, ""},
};

// Holds no state; it exists only so that TEST_P can receive one `Case` per instance.
class DispatchRows : public ::testing::TestWithParam<Case> {};

} // namespace

// Every row must produce a step. For example, ("tarife", 4) must give view "Tasarruflu", action
// SelectName and the name "Tarife Mevzuatı".
TEST_P(DispatchRows, FirstMatchingRow) {
    const Case& c = GetParam();
    const auto step = dispatchStep(u(c.key), c.no);
    // The ASSERT ends this instance before `step->` could touch an empty optional. The message
    // prints key and number because the instance names carry only the row index.
    ASSERT_TRUE(step.has_value()) << c.key << " " << c.no;
    EXPECT_EQ(step->view, u(c.view));
    EXPECT_EQ(step->action, c.action);
    // Fields outside the action's own set are not checked, so a step may hold any value there
    // without failing.
    if (c.action == A::LoadList) {
        EXPECT_EQ(step->title, u(c.title));
        EXPECT_EQ(step->file, u(c.file));
    }
    // The expected number is not always the entry number. ("kacakcilik", 2) must select position
    // 5, and ("kdvotv", 1) must select position 4, while ("tebligler", 6) selects 6.
    if (c.action == A::LoadSource || c.action == A::SelectPosition || c.action == A::SelectPositionFocus) {
        EXPECT_EQ(step->number, c.number);
    }
    if (c.action == A::SelectName) {
        EXPECT_EQ(step->name, u(c.name));
    }
}

// ValuesIn makes one instance per element of `kCases`, named
// Table/DispatchRows.FirstMatchingRow/<index>.
INSTANTIATE_TEST_SUITE_P(Table, DispatchRows, ::testing::ValuesIn(kCases));

// Pairs outside the table give an empty optional. "tarife" has rows only for 0 to 4, so 5 finds
// none, and "bilinmeyen" has no row for any number.
TEST(Dispatch, UnknownPairsDoNothing) {
    for (auto [key, no] : {std::pair{"tarife", 5},
                           {"ithalat", 5},
                           {"gecici", 2},
                           {"kdvotv", 5},
                           {"kacakcilik", 3},
                           {"yonetmeligi", 3},
                           {"bilinmeyen", 0}}) {
        // The key and number are printed so a failing pair can be identified inside the loop.
        EXPECT_FALSE(dispatchStep(u(key), no).has_value()) << key << " " << no;
    }
}

// TariffWindow (tarife 1) and GoodsIndexWindow (tarife 3) count as tool windows, while the
// SelectName step of tarife 4 does not. The `->` assumes each of these pairs has a row, which the
// table test confirms.
TEST(Dispatch, ToolWindowsAreNotChildViews) {
    EXPECT_TRUE(dispatchStep(u("tarife"), 1)->isToolWindow());
    EXPECT_TRUE(dispatchStep(u("tarife"), 3)->isToolWindow());
    EXPECT_FALSE(dispatchStep(u("tarife"), 4)->isToolWindow());
}

// `dispatchMark` joins key and number with a hyphen, so a null key gives "-0". `shouldDispatch`
// returns false when the last mark equals the new pair's mark, and true when they differ or the
// last mark is empty.
TEST(Dispatch, RepeatRule) {
    EXPECT_EQ(dispatchMark(u("tarife"), 0), u("tarife-0"));
    EXPECT_EQ(dispatchMark(QString(), 0), u("-0"));
    // The home page is the first "last dispatched" entry.
    EXPECT_FALSE(shouldDispatch(u("-0"), QString(), 0));
    EXPECT_TRUE(shouldDispatch(u("-0"), u("tarife"), 0));
    // "tarife-0" against ("tarife", 0) is a repeat and is skipped. Moving to entry 4 yields the
    // mark "tarife-4", which differs, so that step is dispatched.
    EXPECT_FALSE(shouldDispatch(u("tarife-0"), u("tarife"), 0));
    EXPECT_TRUE(shouldDispatch(u("tarife-0"), u("tarife"), 4));
    // A cleared mark dispatches everything again.
    EXPECT_TRUE(shouldDispatch(QString(), u("tarife"), 0));
    // The tariff and BTB windows come to the front every time.
    EXPECT_TRUE(shouldDispatch(u("tarife-1"), u("tarife"), 1));
    EXPECT_TRUE(shouldDispatch(u("tarife-2"), u("tarife"), 2));
    EXPECT_FALSE(shouldDispatch(u("tarife-3"), u("tarife"), 3));
}
