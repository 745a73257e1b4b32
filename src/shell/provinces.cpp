/*
 * Supplies the fixed list of province names, built once from a single "|"-separated literal.
 */
#include "shell/provinces.h"

namespace velora {

const QStringList& provinceNames() {
    // The function-local static is built on the first call and shared afterwards. The literal has
    // no trailing "|", so splitting gives exactly 81 names and no empty last entry.
    static const QStringList names =
        QString::fromUtf8(
            "ADANA|ADIYAMAN|AFYONKARAHİSAR|AĞRI|AKSARAY|AMASYA|ANKARA|ANTALYA|ARDAHAN|ARTVİN|AYDIN|"
            "BALIKESİR|BARTIN|BATMAN|BAYBURT|BİLECİK|BİNGÖL|BİTLİS|BOLU|BURDUR|BURSA|"
            "ÇANAKKALE|ÇANKIRI|ÇORUM|DENİZLİ|DİYARBAKIR|DÜZCE|"
            "EDİRNE|ELAZIĞ|ERZİNCAN|ERZURUM|ESKİŞEHİR|GAZİANTEP|GİRESUN|GÜMÜŞHANE|HAKKARİ|HATAY|"
            "IĞDIR|ISPARTA|İÇEL|İSTANBUL|İZMİR|"
            "KAHRAMANMARAŞ|KARABÜK|KARAMAN|KARS|KASTAMONU|KAYSERİ|KIRIKKALE|KIRKLARELİ|KIRŞEHİR|"
            "KİLİS|KOCAELİ|KONYA|KÜTAHYA|MALATYA|MANİSA|MARDİN|MUĞLA|MUŞ|NEVŞEHİR|NİĞDE|"
            "ORDU|OSMANİYE|RİZE|SAKARYA|SAMSUN|SİİRT|SİNOP|SİVAS|ŞANLIURFA|ŞIRNAK|"
            "TEKİRDAĞ|TOKAT|TRABZON|TUNCELİ|UŞAK|VAN|YALOVA|YOZGAT|ZONGULDAK")
            .split(QLatin1Char('|'));
    return names;
}

} // namespace velora
