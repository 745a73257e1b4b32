/*
 * Holds, as compile-time constant tables, the Turkish text of a sample customs tariff: section
 * names with English equivalents and the chapter each starts at, chapter titles indexed by chapter
 * number, and, for a handful of chapters, the notes and the schedule rows themselves. Chapter 1 is
 * handled differently from the rest: it has no entry in kChapters. Its notes come from
 * kChapter1Notes, along with two patch lists: text rows to insert before given positions, and full
 * descriptions for given positions. Every string is a literal with static storage and each table
 * is an inline constexpr variable, so every translation unit including this header shares one copy
 * and nothing is ever freed.
 */
#pragma once
// Turkish wording of the sample tariff schedule: chapter and section titles, notes and the rows
// of the hand-written chapters ("position|description|unit|rate", one row a line; a position
// left empty is a text row without number).

namespace velora::sample::tariff_text {

// One section of the schedule. The struct holds only non-owning pointers to string literals and a
// chapter number, so it is an aggregate that can be built in a constant expression. It stores no
// end chapter, so a section's range has to be read from the next entry of kSections.
struct Section {
    // Short identifier. In kSections it is the letter B followed by the section's ordinal, 1 to
    // 21, so B16 is the sixteenth entry. It is a UTF-16 literal like the Turkish name, unlike the
    // English one.
    const char16_t* key;
    // Turkish section name as UTF-16, which keeps letters such as ı, ş and ğ intact whatever the
    // source or execution character set is.
    const char16_t* turkish;
    // English section name as a narrow char string. Every English name in kSections is plain
    // ASCII, so no wide type is needed for it.
    const char* english;
    // Number of the first chapter belonging to this section. The last chapter is not stored: it is
    // one less than the next entry's firstChapter, and for the final entry it is 97, the highest
    // chapter in kChapterTitles. For example, B4 starts at 16 and B5 at 25, so B4 covers chapters
    // 16 to 24, which puts chapter 22 of kChapters under B4.
    int firstChapter;
};

// All 21 sections in order, with firstChapter strictly rising and the first entry starting at 1.
// As a result, every chapter from 1 to 97 falls in exactly one section: the last entry whose
// firstChapter does not exceed it. Chapter 77, reserved in kChapterTitles, lands in B15, which
// spans 72 to 83. Inserting or reordering an entry changes the range of its neighbour, so the
// entries must stay in ascending order of firstChapter.
inline constexpr Section kSections[] = {
    {u"B1", u"Canlı hayvanlar; hayvansal ürünler", "Live animals; animal products", 1},
    {u"B2", u"Bitkisel ürünler", "Vegetable products", 6},
    {u"B3", u"Hayvansal, bitkisel veya mikrobiyal katı ve sıvı yağlar",
     "Animal, vegetable or microbial fats and oils", 15},
    {u"B4", u"Gıda sanayii ürünleri; içkiler, alkollü içkiler ve sirke; tütün",
     "Prepared foodstuffs; beverages, spirits and vinegar; tobacco", 16},
    {u"B5", u"Mineral ürünler", "Mineral products", 25},
    {u"B6", u"Kimya sanayii ve buna bağlı sanayi ürünleri", "Products of the chemical or allied industries",
     28},
    {u"B7", u"Plastikler, kauçuk ve bunlardan mamul eşya", "Plastics and rubber and articles thereof", 39},
    {u"B8", u"Ham postlar, deriler, kürkler ve bunlardan mamul eşya",
     "Raw hides and skins, leather, furskins and articles thereof", 41},
    {u"B9", u"Ağaç ve ağaçtan eşya; mantar; hasır ve sepetçi eşyası",
     "Wood and articles of wood; cork; basketware", 44},
    {u"B10", u"Odun hamuru; kağıt ve karton", "Pulp of wood; paper and paperboard", 47},
    {u"B11", u"Dokumaya elverişli maddeler ve bunlardan mamul eşya", "Textiles and textile articles", 50},
    {u"B12", u"Ayakkabılar, başlıklar, şemsiyeler, bastonlar",
     "Footwear, headgear, umbrellas, walking sticks", 64},
    {u"B13", u"Taş, alçı, çimento, asbest, seramik ve cam eşya",
     "Articles of stone, plaster, cement, asbestos; ceramic products; glass", 68},
    {u"B14", u"İnciler, kıymetli taşlar, kıymetli metaller; madeni paralar",
     "Pearls, precious stones, precious metals; coin", 71},
    {u"B15", u"Adi metaller ve bunlardan mamul eşya", "Base metals and articles of base metal", 72},
    {u"B16", u"Makinalar ve mekanik cihazlar; elektrikli makina ve cihazlar",
     "Machinery and mechanical appliances; electrical equipment", 84},
    {u"B17", u"Taşıtlar, hava taşıtları, gemiler ve ilgili taşıma ekipmanı",
     "Vehicles, aircraft, vessels and associated transport equipment", 86},
    {u"B18", u"Optik, fotoğraf, sinema, ölçü, kontrol, tıbbi alet ve cihazlar; saatler; müzik aletleri",
     "Optical, photographic, measuring, medical instruments; clocks; musical instruments", 90},
    {u"B19", u"Silahlar ve mühimmat", "Arms and ammunition", 93},
    {u"B20", u"Çeşitli mamul eşya", "Miscellaneous manufactured articles", 94},
    {u"B21", u"Sanat eserleri, kolleksiyon eşyası ve antikalar",
     "Works of art, collectors' pieces and antiques", 97},
};

// Chapter titles 1-97 (77 is reserved).
inline constexpr const char16_t* kChapterTitles[] = {
    u"",
    u"Canlı hayvanlar",
    u"Etler ve yenilen sakatat",
    u"Balıklar, kabuklu hayvanlar, yumuşakçalar ve suda yaşayan diğer omurgasız hayvanlar",
    u"Süt ve süt mamulleri; kuş ve kümes hayvanlarının yumurtaları; tabii bal; tarifenin başka yerinde yer "
    u"almayan hayvansal menşeli yenilebilir ürünler",
    u"Tarifenin başka yerinde yer almayan hayvansal menşeli ürünler",
    u"Canlı ağaç ve diğer bitkiler; soğan, kök ve benzerleri; kesme çiçekler ve süs yaprakları",
    u"Yenilen sebzeler ve bazı kök ve yumrular",
    u"Yenilen meyvalar ve yenilen sert kabuklu meyvalar; turunçgillerin ve kavunların kabukları",
    u"Kahve, çay, paraguay çayı ve baharat",
    u"Hububat",
    u"Değirmencilik ürünleri; malt; nişasta; inülin; buğday gluteni",
    u"Yağlı tohum ve meyvalar; muhtelif tane, tohum ve meyvalar; sanayi bitkileri ve tıbbi bitkiler; saman "
    u"ve kaba yem",
    u"Lak; sakızlar, reçineler ve diğer bitkisel özsu ve hülasalar",
    u"Örülmeye elverişli bitkisel maddeler; tarifenin başka yerinde yer almayan bitkisel ürünler",
    u"Hayvansal, bitkisel veya mikrobiyal katı ve sıvı yağlar ve bunların ayrışma ürünleri; hazır "
    u"yenilebilir katı yağlar; hayvansal veya bitkisel mumlar",
    u"Et, balık, kabuklu hayvanlar, yumuşakçalar veya suda yaşayan diğer omurgasız hayvanlar veya "
    u"böceklerden hazırlanan gıda müstahzarları",
    u"Şeker ve şeker mamulleri",
    u"Kakao ve kakao müstahzarları",
    u"Hububat, un, nişasta veya süt müstahzarları; pastacılık ürünleri",
    u"Sebze, meyva, sert kabuklu meyvalar veya bitkilerin diğer kısımlarından elde edilen müstahzarlar",
    u"Yenilen çeşitli gıda müstahzarları",
    u"Alkollü ve alkolsüz içkiler ve sirke",
    u"Gıda sanayiinin kalıntı ve döküntüleri; hayvanlar için hazırlanmış kaba yemler",
    u"Tütün ve işlenmiş tütün yerine geçen maddeler; yakılmadan solunması amaçlanan ürünler",
    u"Tuz; kükürt; topraklar ve taşlar; alçı, kireç ve çimento",
    u"Metal cevherleri, cüruf ve kül",
    u"Mineral yakıtlar, mineral yağlar ve bunların damıtılmasından elde edilen ürünler; bitümenli maddeler; "
    u"mineral mumlar",
    u"Anorganik kimyasallar; kıymetli metallerin, nadir toprak metallerinin, radyoaktif elementlerin organik "
    u"ve anorganik bileşikleri",
    u"Organik kimyasal müstahzarlar",
    u"Eczacılık ürünleri",
    u"Gübreler",
    u"Debagat ve boyacılıkta kullanılan hülasalar; tanenler ve bunların türevleri; boyalar, pigmentler; "
    u"macunlar; mürekkepler",
    u"Uçucu yağlar ve rezinoidler; parfümeri, kozmetik ve tuvalet müstahzarları",
    u"Sabunlar, yüzey aktif organik maddeler, yıkama müstahzarları, yağlama müstahzarları, mumlar",
    u"Albüminoid maddeler; değiştirilmiş nişastalar; tutkallar; enzimler",
    u"Barut ve patlayıcı maddeler; pirotekni mamulleri; kibritler; piroforik alaşımlar",
    u"Fotoğrafçılıkta ve sinemacılıkta kullanılan eşya",
    u"Muhtelif kimyasal maddeler",
    u"Plastikler ve mamulleri",
    u"Kauçuk ve kauçuktan eşya",
    u"Ham postlar, deriler (kürkler hariç) ve köseleler",
    u"Deriden eşya; saraciye ve koşum takımı; seyahat eşyası, el çantaları ve benzeri kaplar",
    u"Kürkler, taklit kürkler ve bunlardan mamul eşya",
    u"Ağaç ve ağaçtan mamul eşya; odun kömürü",
    u"Mantar ve mantardan eşya",
    u"Hasır, esparto veya diğer örülmeye elverişli maddelerden eşya; sepetçi eşyası",
    u"Odunsu lifli maddelerin hamurları; geri kazanılmış kağıt veya karton",
    u"Kağıt ve karton; kağıt hamurundan, kağıttan veya kartondan eşya",
    u"Basılı kitaplar, gazeteler, resimler ve basım sanayiinin diğer ürünleri; el yazmaları, daktilo "
    u"yazıları ve planlar",
    u"İpek",
    u"Yün, ince veya kaba hayvan kılı; at kılından iplik ve dokunmuş mensucat",
    u"Pamuk",
    u"Diğer dokumaya elverişli bitkisel lifler; kağıt ipliği ve kağıt ipliğinden dokunmuş mensucat",
    u"Sentetik veya suni filamentler",
    u"Sentetik veya suni devamsız lifler",
    u"Vatka, keçe ve dokunmamış mensucat; özel iplikler; sicim, kordon, ip ve halat",
    u"Halılar ve dokumaya elverişli maddelerden diğer yer kaplamaları",
    u"Özel dokunmuş mensucat; tufte edilmiş mensucat; dantela; duvar halıları; şeritçi eşyası; işlemeler",
    u"Emdirilmiş, sıvanmış, kaplanmış veya lamine edilmiş dokumaya elverişli mensucat",
    u"Örme eşya",
    u"Örme giyim eşyası ve aksesuarları",
    u"Örülmemiş giyim eşyası ve aksesuarları",
    u"Dokumaya elverişli maddelerden hazır eşya; takımlar; kullanılmış giyim eşyası; paçavralar",
    u"Ayakkabılar, getrler ve benzeri eşya; bunların aksam ve parçaları",
    u"Başlıklar ve aksamı",
    u"Şemsiyeler, güneş şemsiyeleri, bastonlar, iskemle şeklinde bastonlar, kamçılar, kırbaçlar",
    u"Hazır kuş tüyü ve ince kuş tüyü ve bunlardan yapılan eşya; yapma çiçekler; insan saçından eşya",
    u"Taş, alçı, çimento, amyant, mika veya benzeri maddelerden eşya",
    u"Seramik mamulleri",
    u"Cam ve cam eşya",
    u"Tabii veya kültür incileri, kıymetli veya yarı kıymetli taşlar, kıymetli metaller; taklit mücevherci "
    u"eşyası; metal paralar",
    u"Demir ve çelik",
    u"Demir veya çelikten eşya",
    u"Bakır ve bakırdan eşya",
    u"Nikel ve nikelden eşya",
    u"Alüminyum ve alüminyumdan eşya",
    u"(Armonize sistemde ileride kullanılmak üzere ayrılmıştır)",
    u"Kurşun ve kurşundan eşya",
    u"Çinko ve çinkodan eşya",
    u"Kalay ve kalaydan eşya",
    u"Diğer adi metaller; sermetler; bunlardan eşya",
    u"Adi metallerden aletler, bıçakçı eşyası, kaşıklar ve çatallar; bunların aksam ve parçaları",
    u"Adi metallerden çeşitli eşya",
    u"Nükleer reaktörler, kazanlar, makinalar ve mekanik cihazlar; bunların aksam ve parçaları",
    u"Elektrikli makina ve cihazlar, bunların aksam ve parçaları; ses kaydetme ve kaydettiğini verme "
    u"cihazları, televizyon görüntü ve sesini kaydetme ve kaydettiğini verme cihazları",
    u"Demiryolu veya benzeri hatlarda kullanılan taşıtlar ve bunların aksam ve parçaları; demiryolu trafik "
    u"sinyalizasyon cihazları",
    u"Motorlu kara taşıtları, traktörler, bisikletler, motosikletler ve diğer kara taşıtları; bunların "
    u"aksam, parça ve aksesuarı",
    u"Hava taşıtları, uzay araçları ve bunların aksam ve parçaları",
    u"Gemiler, suda yüzen taşıtlar ve suda yüzen diğer araçlar",
    u"Optik, fotoğrafçılık, sinemacılık, ölçü, kontrol, ayar, tıbbi veya cerrahi alet ve cihazlar; bunların "
    u"aksam, parça ve aksesuarı",
    u"Saatler ve bunların aksam ve parçaları",
    u"Müzik aletleri; bunların aksam, parça ve aksesuarı",
    u"Silahlar ve mühimmat; bunların aksam, parça ve aksesuarı",
    u"Mobilyalar; yatak takımları, şilteler; aydınlatma cihazları; ışıklı reklamlar, ışıklı tabelalar; "
    u"prefabrik yapılar",
    u"Oyuncaklar, oyunlar ve spor malzemeleri; bunların aksam, parça ve aksesuarı",
    u"Çeşitli mamul eşya",
    u"Sanat eserleri, kolleksiyon eşyası ve antikalar",
};

// Notes of chapter 1 (with its section), from the 2026 schedule notes excerpt of
// yusufarbc/yapay-zeka-gtip-tespiti (MIT licence; see realdata/README.md).
inline constexpr const char16_t* kChapter1Notes =
    u"BÖLÜM I\r\nCANLI HAYVANLAR; HAYVANSAL ÜRÜNLER\r\nNotlar\r\n"
    u"1. Bu bölümde adı geçen belirli bir hayvan cins veya türüne yapılan atıf, metinde aksi "
    u"belirtilmedikçe, "
    u"bu cins veya türün yavrusuna da yapılmış sayılır.\r\n"
    u"2. Metinde aksi belirtilmedikçe, tarifede \u201Ckurutulmuş\u201D ürünlere yapılan atıf, suyu alınmış, "
    u"buharlaştırılmış veya dondurulmak suretiyle kurutulmuş (liyofilize) ürünlere de yapılmış sayılır.\r\n"
    u"FASIL 1\r\nCANLI HAYVANLAR\r\nNot\r\n"
    u"1. Bu fasıla aşağıda yazılı olanların dışında kalan bütün canlı hayvanlar dahildir:\r\n"
    u"(a) 03.01, 03.06, 03.07 veya 03.08 pozisyonlarına giren balıklar ve kabuklu hayvanlar, yumuşakçalar ve "
    u"suda yaşayan diğer omurgasız hayvanlar;\r\n"
    u"(b) 30.02 pozisyonuna giren mikroorganizma kültürleri ve diğer ürünler; ve\r\n"
    u"(c) 95.08 pozisyonundaki hayvanlar.";

// Text rows without number that the chapter 1 conversion lacks, placed before the given position.
struct TextRow {
    // Position the text row goes in front of, written in the same dotted form as the rows it
    // refers to. Some entries name a six-digit subheading such as 0102.21, others a full
    // twelve-digit code such as 0101.21.00.00.00, depending on which row the text precedes.
    const char16_t* before;
    // Text of the row, carrying its own indentation dashes. Every entry here starts with a single
    // dash and ends with a colon, marking a first-level grouping line that introduces the rows
    // after it.
    const char16_t* text;
};
// Ten inserts for chapter 1, listed in ascending order of their before position, from 0101 to
// 0106. The same text can occur for different positions, as "- Diğerleri:" does three times, so an
// entry is identified by its before value, which is distinct in each entry. These inserts play the
// role that rows with an empty position field play in the hand-written chapters of kChapters.
inline constexpr TextRow kChapter1TextRows[] = {
    {u"0101.21.00.00.00", u"- Atlar:"},    {u"0102.21", u"- Sığırlar:"},
    {u"0102.31.00.00.00", u"- Mandalar:"}, {u"0102.90", u"- Diğerleri:"},
    {u"0103.91", u"- Diğerleri:"},         {u"0105.11", u"- Ağırlığı 185 gr.ı geçmeyenler:"},
    {u"0105.94", u"- Diğerleri:"},         {u"0106.11.00.00.00", u"- Memeliler:"},
    {u"0106.31.00.00.00", u"- Kuşlar:"},   {u"0106.41", u"- Böcekler:"},
};

// Descriptions the conversion cut short, completed.
struct Completion {
    // Position whose description is given in full, in the dotted form used by the schedule rows:
    // either a four-digit heading such as 01.05 or a full twelve-digit code.
    const char16_t* position;
    // Complete description text for that position, as it should read in the schedule. The
    // indentation follows the row's depth: the heading entry has no leading dash and ends with a
    // colon because rows follow it, while the twelve-digit entry starts with two dashes and has no
    // colon. Quotation marks inside are escaped with backslashes because these are ordinary
    // literals, not raw ones.
    const char16_t* description;
};
// Two corrections for chapter 1, keyed by position. The first description is split over three
// adjacent literals, which the compiler joins into one string with no separator, so each piece
// must itself end with the space that falls between words.
inline constexpr Completion kChapter1Completions[] = {
    {u"01.05", u"Canlı kümes hayvanları [horozlar, tavuklar (\"Gallus Domesticus\" türü), ördekler, kazlar, "
               u"hindiler ve "
               u"beç tavukları]:"},
    {u"0106.32.00.00.00",
     u"- - Papağanımsılar (papağanlar, muhabbetkuşları, Amerika papağanları, uzun kuyruklu papağanlar ve "
     u"kakadular dahil)"},
};

// One hand-written chapter: its number, its notes text and its schedule rows. Like the other
// structs, it only points at literals, so an array of them is a constant expression and copying an
// entry never copies the text.
struct Chapter {
    // Chapter number, matching both the index of its title in kChapterTitles and the FASIL heading
    // in its notes. For chapter 22, the title is at index 22 and the notes begin with FASIL 22.
    int number;
    // Notes as one string, with lines separated by explicit CR LF escapes. It holds the FASIL
    // heading and upper-case title, then a Not or Notlar line, then numbered items with lettered
    // sub-items. When the chapter is the first of its section, the section's notes come first:
    // chapter 84, where B16 starts, begins with BÖLÜM XVI, just as kChapter1Notes begins with
    // BÖLÜM I. Position references such as 04.10 inside the notes are plain text.
    const char16_t* notes;
    // Schedule rows as one raw literal, one row per line, with lines separated by the literal's
    // own line breaks rather than CR LF escapes as in the notes. Each row has four fields
    // separated by |: position, description, unit and rate. The rate is empty on every row shown,
    // so each row ends in |. Heading rows leave unit and rate empty; text rows leave the position
    // empty and so start with |. Units may contain spaces or %, as in 1000 Adet, so only |
    // separates fields. No description may contain |, or a closing parenthesis followed by a
    // double quote, which ends the literal.
    const char16_t* rows;
};

// Seven hand-written chapters in ascending number: 2, 3, 4, 22, 84, 85 and 87; chapter 1 has no
// entry here. Within each chapter, rows run in ascending code order: a four-digit heading such as
// 02.01 comes first, then six-digit subheadings such as 0201.20 and twelve-digit codes under it.
// Depth is shown by one to four dashes at the start of each description. Each chapter lists only a
// selection of positions, so codes skip numbers, and depth can jump more than one level at a time:
// 0204.50.11.00.00, with three dashes, directly follows 0204.50, with one.
inline constexpr Chapter kChapters[] = {
    {2,
     u"FASIL 2\r\nETLER VE YENİLEN SAKATAT\r\nNot\r\n1. Bu fasıla aşağıdakiler dahil değildir:\r\n"
     u"(a) 02.01 ila 02.08 veya 02.10 pozisyonlarında yer alan ürünlerden insan gıdası olarak "
     u"kullanılmaya elverişli olmayanlar;\r\n(b) yenilebilir, canlı olmayan böcekler (04.10 pozisyonu);\r\n"
     u"(c) hayvanların bağırsakları, mesaneleri veya mideleri (05.04 pozisyonu).",
     uR"(02.01|Sığır eti (taze veya soğutulmuş):||
0201.10.00.00.11|- Bütün ve yarım karkaslar (dana eti)|Kg|
0201.10.00.00.19|- Bütün ve yarım karkaslar (diğerleri)|Kg|
0201.20|- Diğer parçalar (kemikli):||
0201.20.20.00.00|- - Kompanse çeyrekler|Kg|
0201.20.30.00.00|- - Birbirinden ayrılmamış veya ayrılmış ön çeyrekler|Kg|
0201.20.50.00.00|- - Birbirinden ayrılmamış veya ayrılmış arka çeyrekler|Kg|
0201.20.90.00.00|- - Diğerleri|Kg|
0201.30.00.00.00|- Kemiksiz|Kg|
02.02|Sığır eti (dondurulmuş):||
0202.10.00.00.00|- Bütün ve yarım karkaslar|Kg|
0202.20|- Diğer parçalar (kemikli):||
0202.20.10.00.00|- - Kompanse çeyrekler|Kg|
0202.20.90.00.00|- - Diğerleri|Kg|
0202.30|- Kemiksiz:||
0202.30.10.00.00|- - Birbirinden ayrılmamış veya aynı anda ihraç edilen ön çeyrekler, bütün halinde veya en çok beş parçaya bölünmüş|Kg|
0202.30.90.00.00|- - Diğerleri|Kg|
02.04|Koyun veya keçi eti (taze, soğutulmuş veya dondurulmuş):||
0204.10.00.00.00|- Bütün ve yarım kuzu karkasları (taze veya soğutulmuş)|Kg|
|- Diğer koyun eti (taze veya soğutulmuş):||
0204.21.00.00.00|- - Bütün ve yarım karkaslar|Kg|
0204.22|- - Diğer parçalar (kemikli):||
0204.22.10.00.00|- - - Kısa ön kısım|Kg|
0204.22.30.00.00|- - - Bel ve/veya sağrı|Kg|
0204.22.90.00.00|- - - Diğerleri|Kg|
0204.50|- Keçi eti:||
0204.50.11.00.00|- - - Bütün ve yarım karkaslar|Kg|
0204.50.79.00.00|- - - Diğerleri|Kg|
02.07|01.05 pozisyonundaki kümes hayvanlarının eti ve yenilen sakatatı (taze, soğutulmuş veya dondurulmuş):||
|- Horoz veya tavuklardan (Gallus Domesticus türü):||
0207.11|- - Parçalara ayrılmamış (taze veya soğutulmuş):||
0207.11.10.00.00|- - - Yolunmuş, bağırsakları çıkarılmış, baş ve ayakları olan, "% 83'lük tavuklar" diye adlandırılanlar|Kg|
0207.11.30.00.00|- - - Yolunmuş, boşaltılmış, baş ve ayakları olmayan, fakat boyun, kalp, karaciğer ve taşlık ile birlikte "% 70'lik tavuklar" diye adlandırılanlar|Kg|
0207.11.90.00.00|- - - Diğerleri|Kg|
0207.14|- - Parçalar ve sakatat (dondurulmuş):||
0207.14.10.00.00|- - - Kemiksiz|Kg|
0207.14.20.00.00|- - - Yarımlar veya çeyrekler|Kg|
0207.14.60.00.00|- - - Butlar ve bunların parçaları|Kg|
0207.14.99.00.00|- - - - Diğerleri|Kg|)"},
    {3,
     u"FASIL 3\r\nBALIKLAR, KABUKLU HAYVANLAR, YUMUŞAKÇALAR VE SUDA YAŞAYAN DİĞER OMURGASIZ HAYVANLAR\r\n"
     u"Notlar\r\n1. Bu fasıla aşağıdakiler dahil değildir:\r\n(a) 01.06 pozisyonundaki memeli hayvanlar;\r\n"
     u"(b) insan gıdası olarak kullanılmaya elverişli olmayan balıklar ve bunların ölüleri (Fasıl 5).",
     uR"(03.01|Canlı balıklar:||
|- Süs balıkları:||
0301.11.00.00.00|- - Tatlı su balıkları|Kg|
0301.19.00.00.00|- - Diğerleri|Kg|
|- Diğer canlı balıklar:||
0301.91|- - Alabalık (Salmo trutta, Oncorhynchus mykiss, Oncorhynchus clarki):||
0301.91.10.00.00|- - - Oncorhynchus apache veya Oncorhynchus chrysogaster türleri|Kg|
0301.91.90.00.11|- - - - Yavru balıklar (yetiştiricilik için)|Kg|
0301.91.90.00.19|- - - - Diğerleri|Kg|
0301.93.00.00.00|- - Sazan balığı (Cyprinus spp., Carassius spp.)|Kg|
03.02|Balıklar (taze veya soğutulmuş) (03.04 pozisyonundaki balık filetoları ve diğer balık etleri hariç):||
|- Salmonidae:||
0302.11|- - Alabalık:||
0302.11.10.00.00|- - - Oncorhynchus apache veya Oncorhynchus chrysogaster türleri|Kg|
0302.11.80.00.00|- - - Diğerleri|Kg|
0302.14.00.00.00|- - Atlantik ve Tuna som balıkları (Salmo salar, Hucho hucho)|Kg|
|- Dil balıkları (Pleuronectidae, Bothidae, Cynoglossidae, Soleidae, Scophthalmidae ve Citharidae):||
0302.22.00.00.00|- - Pisi balığı (Pleuronectes platessa)|Kg|
0302.23.00.00.00|- - Dil balığı (Solea spp.)|Kg|
0302.24.00.00.00|- - Kalkan balığı (Psetta maxima)|Kg|
|- Hamsi, sardalya ve uskumru:||
0302.42.00.00.00|- - Hamsi (Engraulis spp.)|Kg|
0302.44.00.00.00|- - Uskumru (Scomber scombrus, Scomber australasicus, Scomber japonicus)|Kg|
03.06|Kabuklu hayvanlar (kabuklu veya kabuksuz, canlı, taze, soğutulmuş, dondurulmuş, kurutulmuş, tuzlanmış veya salamura edilmiş):||
0306.11|- - Langustlar ve diğer deniz kerevitleri (dondurulmuş):||
0306.11.10.00.00|- - - Langust kuyrukları|Kg|
0306.11.90.00.00|- - - Diğerleri|Kg|
0306.17|- - Diğer karidesler:||
0306.17.91.00.00|- - - - Derin su pembe karidesleri (Parapenaeus longirostris)|Kg|
0306.17.99.00.00|- - - - Diğerleri|Kg|)"},
    {4,
     u"FASIL 4\r\nSÜT VE SÜT MAMULLERİ; KUŞ VE KÜMES HAYVANLARININ YUMURTALARI; TABİİ BAL\r\nNotlar\r\n"
     u"1. \"Süt\" tabiri tam yağlı süt veya yağı kısmen veya tamamen alınmış süt anlamındadır.\r\n"
     u"2. 04.05 pozisyonunda \"tereyağı\" tabiri, sadece sütten elde edilen tabii tereyağı anlamındadır.",
     uR"(04.01|Süt ve krema (konsantre edilmemiş, ilave şeker veya diğer tatlandırıcı maddeler katılmamış):||
0401.10|- Yağ oranı ağırlık itibariyle % 1'i geçmeyenler:||
0401.10.10.00.00|- - Net muhtevası 2 litreyi geçmeyen ambalajlarda olanlar|Kg|
0401.10.90.00.00|- - Diğerleri|Kg|
0401.20|- Yağ oranı ağırlık itibariyle % 1'i geçen fakat % 6'yı geçmeyenler:||
|- - Yağ oranı ağırlık itibariyle % 3'ü geçmeyenler:||
0401.20.11.00.00|- - - Net muhtevası 2 litreyi geçmeyen ambalajlarda olanlar|Kg|
0401.20.19.00.00|- - - Diğerleri|Kg|
04.03|Yoğurt; yayıkaltı, kesilmiş süt ve krema, kefir ve diğer fermente edilmiş veya asitlendirilmiş süt ve krema:||
0403.20|- Yoğurt:||
0403.20.11.00.00|- - - Yağ oranı ağırlık itibariyle % 3'ü geçmeyenler|Kg|
0403.20.13.00.00|- - - Yağ oranı ağırlık itibariyle % 3'ü geçen fakat % 6'yı geçmeyenler|Kg|
0403.20.19.00.00|- - - Yağ oranı ağırlık itibariyle % 6'yı geçenler|Kg|
04.05|Tereyağı ve sütten elde edilen diğer katı ve sıvı yağlar; süt ezmeleri:||
0405.10|- Tereyağı:||
0405.10.11.00.00|- - - Net ağırlığı 1 kg.ı geçmeyen ambalajlarda olanlar|Kg|
0405.10.19.00.00|- - - Diğerleri|Kg|
04.06|Peynirler ve lor:||
0406.10|- Taze peynirler (olgunlaştırılmamış veya kür edilmemiş) (peyniraltı suyu peyniri dahil) ve lor:||
0406.10.30.00.11|- - - Beyaz peynir|Kg|
0406.10.30.00.19|- - - Diğerleri|Kg|
0406.90|- Diğer peynirler:||
0406.90.01.00.00|- - İşlenmek üzere olanlar|Kg|
0406.90.13.00.00|- - - Emmentaler|Kg|
0406.90.21.00.00|- - - Kaşar peyniri|Kg|
04.07|Kuş ve kümes hayvanlarının kabuklu yumurtaları (taze, korunmuş veya pişirilmiş):||
0407.11.00.00.00|- - Horoz veya tavukların (Gallus Domesticus türü) kuluçkalık döllenmiş yumurtaları|1000 Adet|
0407.21.00.00.00|- - Horoz veya tavukların (Gallus Domesticus türü) diğer taze yumurtaları|1000 Adet|
04.09|Tabii bal:||
0409.00.00.00.11|- Süzme bal|Kg|
0409.00.00.00.19|- Diğerleri (petekli bal dahil)|Kg|)"},
    {22,
     u"FASIL 22\r\nALKOLLÜ VE ALKOLSÜZ İÇKİLER VE SİRKE\r\nNotlar\r\n"
     u"1. Bu fasıla aşağıdakiler dahil değildir:\r\n(a) mutfakta kullanılmak üzere hazırlanan bu fasıla ait "
     u"ürünler (04.03 pozisyonundakiler hariç);\r\n(b) deniz suyu (25.01 pozisyonu);\r\n"
     u"(c) damıtılmış su veya iletkenlik suyu (28.53 pozisyonu).",
     uR"(22.01|Sular (tabii veya suni mineralli sular ve gazlı sular dahil) (ilave şeker veya diğer tatlandırıcı maddeler katılmamış veya aroma verilmemiş); buz ve kar:||
2201.10|- Mineralli sular ve gazlı sular:||
2201.10.11.00.00|- - - Gazsız olanlar|Lt|
2201.10.19.00.00|- - - Diğerleri|Lt|
2201.90.00.00.00|- Diğerleri|Lt|
22.02|Sular (mineralli sular ve gazlı sular dahil) (ilave şeker veya diğer tatlandırıcı maddeler katılmış veya aroma verilmiş) ve diğer alkolsüz içecekler:||
2202.10.00.00.00|- Sular (mineralli sular ve gazlı sular dahil) (ilave şeker veya tatlandırıcı maddeler katılmış veya aroma verilmiş)|Lt|
|- Diğerleri:||
2202.91.00.00.00|- - Alkolsüz bira|Lt|
2202.99|- - Diğerleri:||
2202.99.11.00.00|- - - Soya bazlı içecekler|Lt|
2202.99.19.00.00|- - - Diğerleri|Lt|
22.03|Malttan üretilen bira:||
2203.00.01.00.00|- Hacmi 10 litreyi geçmeyen kaplarda şişelerde olanlar|Lt|
2203.00.10.00.00|- Hacmi 10 litreyi geçen kaplarda olanlar|Lt|
22.04|Taze üzüm şarapları (kuvvetlendirilmiş şaraplar dahil); 20.09 pozisyonunda yer alanlar dışındaki üzüm şıraları:||
2204.10|- Köpüklü şaraplar:||
2204.10.11.00.00|- - - Şampanya|Lt|
2204.10.91.00.00|- - - Asti spumante|Lt|
2204.10.98.00.00|- - - Diğerleri|Lt|
|- Diğer şaraplar; alkol ilavesiyle fermantasyonu önlenmiş üzüm şırası:||
2204.21|- - Hacmi 2 litreyi geçmeyen kaplarda olanlar:||
2204.21.06.00.00|- - - - Sayılanların dışındaki korunmuş menşe adına sahip şaraplar|Lt|
2204.21.79.00.00|- - - - Diğerleri|Lt|
22.08|Alkol derecesi hacim itibariyle % 80'den az olan tağyir edilmemiş etil alkol; damıtılmış alkollü içkiler, likörler ve diğer alkollü içecekler:||
2208.20|- Üzüm şarabı veya üzüm cibresinin damıtılmasıyla elde edilen alkollü içkiler:||
2208.20.12.00.00|- - - Konyak|Lt alk.%100|
2208.30|- Viskiler:||
2208.30.30.00.00|- - Tek malt viskisi|Lt alk.%100|
2208.90|- Diğerleri:||
2208.90.48.00.11|- - - - Rakı|Lt alk.%100|
2208.90.48.00.19|- - - - Diğerleri|Lt alk.%100|
22.09|Sirke ve asetik asitten elde edilen sirke yerine geçen maddeler:||
2209.00.11.00.00|- Şarap sirkesi (hacmi 2 litreyi geçmeyen kaplarda)|Lt|
2209.00.91.00.00|- Diğerleri (hacmi 2 litreyi geçmeyen kaplarda)|Lt|)"},
    {84,
     u"BÖLÜM XVI\r\nMAKİNALAR VE MEKANİK CİHAZLAR; ELEKTRİKLİ MAKİNA VE CİHAZLAR\r\nNotlar\r\n"
     u"1. Bu bölüme aşağıdakiler dahil değildir:\r\n(a) makina veya mekanik cihazlarda kullanılan plastikten "
     u"taşıyıcı bantlar (Fasıl 39);\r\n(b) makinalarda kullanılan deriden eşya (42.05 pozisyonu).\r\n"
     u"FASIL 84\r\nNÜKLEER REAKTÖRLER, KAZANLAR, MAKİNALAR VE MEKANİK CİHAZLAR\r\nNotlar\r\n"
     u"1. Bu fasıla değirmen taşları ve Fasıl 68'deki diğer eşya dahil değildir.",
     uR"(84.07|Kıvılcım ile ateşlemeli içten yanmalı pistonlu veya döner pistonlu motorlar:||
8407.10.00.00.00|- Hava taşıtları için olanlar|Adet|
|- Deniz taşıtları için motorlar:||
8407.21|- - Takma motorlar:||
8407.21.10.00.00|- - - Silindir hacmi 325 cm3'ü geçmeyenler|Adet|
8407.21.91.00.00|- - - - Çıkış gücü 30 kW'ı geçmeyenler|Adet|
8407.21.99.00.00|- - - - Çıkış gücü 30 kW'ı geçenler|Adet|
84.13|Sıvılar için pompalar (ölçü tertibatı olsun olmasın); sıvı elevatörleri:||
|- Ölçü tertibatı olan veya olacak şekilde yapılmış pompalar:||
8413.11.00.00.00|- - Yakıt veya yağlama yağları için dağıtım pompaları (benzin istasyonları veya garajlarda kullanılan tipte)|Adet|
8413.19.00.00.00|- - Diğerleri|Adet|
8413.70|- Diğer santrifüj pompalar:||
|- - Dalgıç pompalar:||
8413.70.21.00.00|- - - Tek kademeli|Adet|
8413.70.29.00.00|- - - Çok kademeli|Adet|
84.15|Klima cihazları (motorlu bir vantilatörü bulunan ve ısıyı ve nemi değiştirmeye mahsus elemanları olan):||
8415.10|- Duvara veya pencereye monte edilen tipte olanlar, tek parça veya ayrık sistem (split system):||
8415.10.10.00.00|- - Tek parça|Adet|
8415.10.90.00.00|- - Ayrık sistem (split system)|Adet|
84.18|Buzdolapları, dondurucular ve diğer soğutucu veya dondurucu cihazlar; ısı pompaları:||
8418.10|- Birleşik buzdolabı-dondurucular (ayrı dış kapıları olanlar):||
8418.10.20.00.00|- - Kapasitesi 340 litreyi geçenler|Adet|
8418.10.80.00.00|- - Diğerleri|Adet|
|- Ev tipi buzdolapları:||
8418.21|- - Kompresörlü:||
8418.21.10.00.00|- - - Kapasitesi 340 litreyi geçenler|Adet|
8418.21.51.00.00|- - - - Masa modeli|Adet|
8418.21.91.00.00|- - - - Kapasitesi 250 litreyi geçmeyenler|Adet|
84.29|Buldozerler, angldozerler, greyderler, nivelmanlar, skreyperler, mekanik küreyiciler, ekskavatörler, kepçeli yükleyiciler, tokmaklama makinaları ve yol silindirleri (kendinden hareketli):||
8429.11.00.00.00|- - Paletli buldozer ve angldozerler|Adet|
8429.51|- - Önden kepçeli yükleyiciler:||
8429.51.10.00.00|- - - Yer altı madenciliğinde kullanılmak üzere özel olarak imal edilmiş yükleyiciler|Adet|
8429.51.91.00.00|- - - - Paletli yükleyiciler|Adet|
8429.51.99.00.00|- - - - Diğerleri|Adet|
84.33|Hasat veya harman makina ve cihazları (saman veya kuru ot balyalama makinaları dahil); çim veya kuru ot biçme makinaları:||
8433.51.00.00.00|- - Biçerdöverler|Adet|
84.36|Tarım, bahçecilik, ormancılık, kümes hayvanı veya arıcılıkta kullanılan diğer makina ve cihazlar; hayvan yemi hazırlama makina ve cihazları:||
8436.10.00.00.00|- Hayvan yemi hazırlama makina ve cihazları|Adet|
8436.21.00.00.00|- - Kuluçka makinaları ve civciv büyütme cihazları|Adet|
84.50|Çamaşır yıkama makinaları (hem yıkayan hem kurutan makinalar dahil):||
|- Kuru çamaşır kapasitesi 10 kg.ı geçmeyen makinalar:||
8450.11|- - Tam otomatik makinalar:||
8450.11.11.00.00|- - - - Önden yüklemeli|Adet|
8450.11.19.00.00|- - - - Üstten yüklemeli|Adet|
84.71|Otomatik bilgi işlem makinaları ve üniteleri; manyetik veya optik okuyucular, bilgileri kodlanmış şekilde veri ortamlarına kaydetmeye mahsus makinalar:||
8471.30.00.00.00|- Ağırlığı 10 kg.ı geçmeyen, en az bir merkezi işlem ünitesi, bir klavye ve bir ekrandan oluşan portatif otomatik bilgi işlem makinaları|Adet|
8471.41.00.00.00|- - Aynı muhafaza içinde en az bir merkezi işlem ünitesi ile bir giriş ve bir çıkış ünitesi bulunanlar|Adet|
8471.60|- Giriş veya çıkış üniteleri:||
8471.60.60.00.00|- - Klavyeler|Adet|
8471.60.70.00.00|- - Diğerleri|Adet|
8471.70|- Hafıza üniteleri:||
8471.70.50.00.00|- - Sabit disk sürücüleri|Adet|
8471.70.98.00.00|- - Diğerleri|Adet|)"},
    {85,
     u"FASIL 85\r\nELEKTRİKLİ MAKİNA VE CİHAZLAR, BUNLARIN AKSAM VE PARÇALARI\r\nNotlar\r\n"
     u"1. Bu fasıla aşağıdakiler dahil değildir:\r\n(a) elektrikle ısıtılan battaniyeler, yatak yastıkları, "
     u"ayak ısıtıcıları ve benzeri eşya;\r\n(b) 70.11 pozisyonundaki cam zarflar.",
     uR"(85.04|Elektrik transformatörleri, statik konvertisörler (örneğin; redresörler) ve endüktörler:||
8504.10|- Deşarj lambaları veya tüpleri için balastlar:||
8504.10.20.00.00|- - İndüktörler (kondansatöre bağlı olsun olmasın)|Adet|
8504.10.80.00.00|- - Diğerleri|Adet|
|- Sıvı dielektrikli transformatörler:||
8504.21.00.00.00|- - Gücü 650 kVA'yı geçmeyenler|Adet|
8504.40|- Statik konvertisörler:||
8504.40.30.00.00|- - - Telekomünikasyon cihazları, otomatik bilgi işlem makinaları ve bunların ünitelerinde kullanılanlar|Adet|
8504.40.55.00.00|- - - - Akümülatör şarj cihazları|Adet|
85.07|Elektrik akümülatörleri (bunların separatörleri dahil) (kare veya dikdörtgen biçiminde olsun olmasın):||
8507.10|- Pistonlu motorları çalıştırmak için kullanılan kurşun asitli akümülatörler:||
8507.10.20.00.00|- - Sıvı elektrolitli olanlar|Adet|
8507.10.80.00.00|- - Diğerleri|Adet|
8507.60.00.00.00|- Lityum iyon akümülatörler|Adet|
85.16|Elektrikli ani su ısıtıcıları, termosifonlar, daldırma ısıtıcılar; elektrikli ortam ısıtıcıları; elektrotermik saç kurutma cihazları; elektrikli ütüler:||
8516.10|- Elektrikli ani su ısıtıcıları, termosifonlar ve daldırma ısıtıcılar:||
8516.10.11.00.00|- - - Ani su ısıtıcıları|Adet|
8516.10.80.00.00|- - Daldırma ısıtıcıları|Adet|
8516.31|- - Saç kurutma cihazları:||
8516.31.10.00.00|- - - Saç kurutma makinaları (şapka tipi)|Adet|
8516.31.90.00.00|- - - Diğerleri|Adet|
8516.40|- Elektrikli ütüler:||
8516.40.10.00.00|- - Buharlı ütüler|Adet|
8516.40.90.00.00|- - Diğerleri|Adet|
8516.50.00.00.00|- Mikrodalga fırınlar|Adet|
85.17|Telefon cihazları (hücresel şebekeler veya diğer kablosuz şebekeler için akıllı telefonlar ve diğer telefonlar dahil); ses, görüntü veya diğer verileri alma ve gönderme cihazları:||
|- Telefon cihazları (hücresel şebekeler veya diğer kablosuz şebekeler için telefonlar dahil):||
8517.13.00.00.00|- - Akıllı telefonlar|Adet|
8517.14.00.00.00|- - Hücresel şebekeler veya diğer kablosuz şebekeler için diğer telefonlar|Adet|
8517.62.00.00.00|- - Ses, görüntü veya diğer verilerin alınması, dönüştürülmesi ve gönderilmesi veya yeniden oluşturulmasına mahsus makinalar (anahtarlama ve yönlendirme cihazları dahil)|Adet|
85.28|Monitörler ve projektörler (televizyon alıcı cihazı bulunmayanlar); televizyon alıcı cihazları:||
8528.52|- - Doğrudan 84.71 pozisyonundaki otomatik bilgi işlem makinalarına bağlanabilen ve bunlarla kullanılmak üzere tasarlanan monitörler:||
8528.52.10.00.00|- - - Ekranı 22 inçi geçmeyenler|Adet|
8528.52.91.00.00|- - - - Diğerleri|Adet|
8528.72|- - Diğerleri, renkli:||
8528.72.40.00.00|- - - Ekranı sıvı kristal (LCD) teknolojisi ile olanlar|Adet|
8528.72.60.00.00|- - - Ekranı plazma (PDP) teknolojisi ile olanlar|Adet|
85.44|Kablolar ve izole edilmiş diğer elektrik iletkenleri (konnektörlü olsun olmasın); fiber optik kablolar:||
8544.42|- - Konnektörlü olanlar:||
8544.42.10.00.00|- - - Telekomünikasyonda kullanılan tipte olanlar|Kg|
8544.42.90.00.00|- - - Diğerleri|Kg|
8544.70.00.00.00|- Fiber optik kablolar|Kg|
85.49|Elektrik ve elektronik atık ve hurdalar:||
8549.11.00.00.00|- - Kurşun asitli akümülatörlerin atık ve hurdaları; kullanılmış kurşun asitli akümülatörler|Kg|
8549.21.00.00.00|- - Pil, batarya, akümülatör, cıva anahtarları içeren türde olanlar|Kg|)"},
    {87,
     u"FASIL 87\r\nMOTORLU KARA TAŞITLARI, TRAKTÖRLER, BİSİKLETLER, MOTOSİKLETLER VE DİĞER KARA TAŞITLARI\r\n"
     u"Notlar\r\n1. Bu fasıla sadece raylar üzerinde hareket etmek üzere tasarlanmış demiryolu veya tramvay "
     u"taşıtları "
     u"dahil değildir.",
     uR"(87.01|Traktörler (87.09 pozisyonundaki traktörler hariç):||
8701.10.00.00.00|- Tek akslı traktörler|Adet|
|- Yarı römorklar için karayolu çekicileri:||
8701.21|- - Sadece sıkıştırma ateşlemeli içten yanmalı pistonlu motor (dizel veya yarı dizel) ile çalışanlar:||
8701.21.10.00.00|- - - Yeni olanlar|Adet|
8701.21.90.00.00|- - - Kullanılmış olanlar|Adet|
87.03|Esas itibariyle insan taşımak üzere imal edilmiş otomobiller ve diğer motorlu taşıtlar (87.02 pozisyonundakiler hariç) (steyşın vagonlar ve yarış arabaları dahil):||
8703.80|- Sadece elektrik motoru ile çalışanlar:||
8703.80.10.00.00|- - Yeni olanlar|Adet|
8703.80.90.00.00|- - Kullanılmış olanlar|Adet|
87.12|Bisikletler ve diğer pedallı taşıtlar (motorsuz üç tekerlekli teslimat bisikletleri dahil):||
8712.00.30.00.00|- Bilyeli rulmanlı bisikletler|Adet|
8712.00.70.00.00|- Diğerleri|Adet|)"},
};

} // namespace velora::sample::tariff_text
