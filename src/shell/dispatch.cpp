/*
 * Maps a catalogue selection, an area key plus an entry number, to the view to show and what to do
 * in it, using a first-match table. dispatchStep returns the first row whose key matches and whose
 * number is kAny or equal to the one given; dispatchListFiles gathers the .dll files named by
 * LoadList rows. The mark functions let callers skip a repeat of the last selection, except for
 * two tariff entries that always dispatch.
 */
#include "shell/dispatch.h"

namespace velora {

namespace {

constexpr int kAny = -1;   // row matches every entry number
constexpr int kUseNo = -2; // the action's number is the entry number itself

// Fields an action does not use keep their defaults: empty strings and 0.
struct Row {
    const char* key;
    int no; // kAny or one number
    const char* view;
    DispatchAction action;
    const char* title = ""; // LoadList title
    const char* file = "";  // LoadList file
    int number = 0;         // kUseNo or a fixed number
    const char* name = "";  // SelectName
};

using A = DispatchAction;

// LoadList rows carry a title and a file; their number stays 0 and their name stays empty.
Row list(const char* key, int no, const char* view, const char* title, const char* file) {
    return {key, no, view, A::LoadList, title, file};
}
Row named(const char* key, int no, const char* view, const char* name) {
    return {key, no, view, A::SelectName, "", "", 0, name};
}
// Defaults to SelectPosition; the LoadSource rows pass their own action.
Row position(const char* key, int no, const char* view, int number, A action = A::SelectPosition) {
    return {key, no, view, action, "", "", number};
}

// Rows are tried top to bottom.
const Row kRows[] = {
    {"", kAny, "Anasayfa", A::None},
    list("kanunu", kAny, "BirLink", "Gümrük Kanunu", "Gümrük Kanunu .doc"),
    list("yonetmeligi", 0, "BirLink", "Gümrük Yönetmeliği ve GİKY",
         "Dosyalar\\Yönetmelik 2009\\Gümrük Yönetmeliği 08.10.2009.doc"),
    position("yonetmeligi", 1, "YEkleri", 1, A::LoadSource),
    position("yonetmeligi", 2, "YEkleri", 0, A::LoadSource),
    list("tarife", 0, "Hepsi", "TARİFE MEVZUATI", "Tarife.dll"),
    {"tarife", 1, "Tarife", A::TariffWindow},
    {"tarife", 2, "Btbler", A::BtbWindow},
    {"tarife", 3, "FindEsya", A::GoodsIndexWindow},
    named("tarife", 4, "Tasarruflu", "Tarife Mevzuatı"),
    position("tebligler", kAny, "Teblig", kUseNo),
    position("genelgeler", kAny, "Genelge", kUseNo),
    position("tasarruflu", kAny, "Tasarruflu", kUseNo, A::SelectPositionFocus),
    list("ithalat", 0, "Hepsi", "İTHALAT MEVZUATI", "İthalat.dll"),
    named("ithalat", 1, "Teblig", "İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"),
    named("ithalat", 2, "Tasarruflu", "İthalat Mevzuatı"),
    named("ithalat", 3, "Tasarruflu", "Bedelsiz İthalat Mevzuatı"),
    named("ithalat", 4, "Tasarruflu", "Muayene Kriterleri ve Tahlil"),
    list("gecici", 0, "Hepsi", "GEÇİCİ İTHALAT MEVZUATI", "Geciciİthalat.dll"),
    named("gecici", 1, "Tasarruflu", "Geçici İthalat Mevzuatı"),
    list("muafiyet", 0, "Hepsi", "MUAFİYETLER VE YOLCU İŞLEMLERİ", "muafiyet.dll"),
    list("muafiyet", 1, "Hepsi", "MUAFİYETLERLE İLGİLİ DİĞER MER'İ MEVZUAT", "muafiyetler2.dll"),
    named("muafiyet", 2, "Tasarruflu", "Muafiyetler ve İstisnalar"),
    named("muafiyet", 3, "Tasarruflu", "Yolcu İşlemleri-Zati Eşya ve Naklihane"),
    list("yatirim", 0, "Hepsi", "YATIRIM TEŞVİK MEVZUATI", "Yatırım Teşvik.dll"),
    named("yatirim", 1, "Tasarruflu", "Yatırım Teşvik Mevzuatı"),
    list("ihracat", 0, "Hepsi", "İHRACAT MEVZUATI", "İhracat.dll"),
    named("ihracat", 1, "Teblig", "İhracat Tebliğleri"),
    named("ihracat", 2, "Tasarruflu", "İhracat Mevzuatı"),
    list("dahilde", 0, "Hepsi", "DAHİLDE İŞLEME MEVZUATI", "Dahilde İşleme.dll"),
    named("dahilde", 1, "Tasarruflu", "Dahilde İşleme Mevzuatı"),
    named("dahilde", 2, "Tasarruflu", "Telafi Edici Vergi"),
    position("dis", kAny, "Ticaret", kUseNo),
    list("mense", 0, "Hepsi", "MENŞE MEVZUATI", "menşe.dll"),
    named("mense", 1, "Tasarruflu", "A.TR-EUR.1 ve Menşe Belgeleri"),
    list("kacakcilik", 0, "Hepsi", "KAÇAKÇILIK MEVZUATI", "Kacak.dll"),
    named("kacakcilik", 1, "Tasarruflu", "Kaçakçılık Mevzuatı"),
    position("kacakcilik", 2, "Khk", 5),
    list("tasfiye", 0, "Hepsi", "TASFİYE MEVZUATI", "tasfiye.dll"),
    named("tasfiye", 1, "Tasarruflu", "Tasfiye Mevzuatı"),
    list("transit", 0, "Hepsi", "TIR - TRANSİT MEVZUATI", "TIR Transit.dll"),
    named("transit", 1, "Tasarruflu", "TIR Karnesi"),
    named("transit", 2, "Tasarruflu", "Transit Mevzuatı"),
    named("transit", 3, "Tasarruflu", "Taşıt Giriş-Çıkış Formu"),
    position("ilgkan", kAny, "YEkleri", 2, A::LoadSource),
    list("ilgyon", kAny, "Hepsi", "DİĞER YÖNETMELİKLER", "Yönetmelikler.dll"),
    position("khkbkk", kAny, "Khk", kUseNo),
    list("kdvotv", 0, "Hepsi", "KDV ve ÖTV MEVZUATI", "Kdvotv.dll"),
    position("kdvotv", 1, "Teblig", 4),
    named("kdvotv", 2, "Tasarruflu", "Katma Değer Vergisi (KDV)"),
    position("kdvotv", 3, "Teblig", 5),
    named("kdvotv", 4, "Tasarruflu", "Özel Tüketim Vergisi (ÖTV)"),
    list("kambiyo", kAny, "Hepsi", "KAMBİYO MEVZUATI", "Kambiyo.dll"),
    list("icdenetim", kAny, "Hepsi", "İÇ DENETİM MEVZUATI", "icdenetim.dll"),
    {"favorities", kAny, "Favorities", A::None},
};

} // namespace

std::optional<DispatchStep> dispatchStep(const QString& key, int no) {
    for (const Row& row : kRows) {
        // Keys compare whole and case-sensitively. Because the first match wins, a kAny row would
        // hide any later row for the same key; in this table no key with a kAny row has other
        // rows. The empty key matches only the first row, which goes to Anasayfa with no action.
        if (key != QString::fromUtf8(row.key) || (row.no != kAny && row.no != no))
            continue;
        DispatchStep step;
        step.view = QString::fromUtf8(row.view);
        step.action = row.action;
        step.title = QString::fromUtf8(row.title);
        step.file = QString::fromUtf8(row.file);
        // Example: ("tebligler", 7) gives view Teblig, SelectPosition and number 7, while
        // ("kacakcilik", 2) gives Khk with its fixed number 5.
        step.number = row.number == kUseNo ? no : row.number;
        step.name = QString::fromUtf8(row.name);
        return step;
    }
    // An unmatched pair, such as ("tarife", 5) or an unknown key, gives no step.
    return std::nullopt;
}

QStringList dispatchListFiles() {
    QStringList files;
    for (const Row& row : kRows) {
        const QString file = QString::fromUtf8(row.file);
        // Only LoadList rows naming a .dll file count, with the suffix matched case-insensitively,
        // so the .doc rows are left out; files keep table order without duplicates.
        if (row.action == A::LoadList && file.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) &&
            !files.contains(file))
            files << file;
    }
    return files;
}

QString dispatchMark(const QString& key, int no) {
    // Example: ("tarife", 3) gives "tarife-3".
    return key + QLatin1Char('-') + QString::number(no);
}

bool isRepeatExempt(const QString& key, int no) {
    // Only tariff entries 1 and 2, which open the tariff and BTB windows, are exempt.
    return key == QLatin1String("tarife") && (no == 1 || no == 2);
}

bool shouldDispatch(const QString& lastMark, const QString& key, int no) {
    // Example: after "tarife-3", selecting ("tarife", 3) again gives false, while ("tarife", 1)
    // always gives true.
    return isRepeatExempt(key, no) || dispatchMark(key, no) != lastMark;
}

} // namespace velora
