/*
 * Holds the fixed usage text that the program prints for --help.
 */
#include "shell/program_help.h"

namespace velora {

// The returned text lists the --help, --version and --data-root options and the slash switches,
// with at most one switch per run. It says the command-line data root comes before the
// VELORA_DATA_ROOT environment variable, which in turn comes before the paths/data_root setting.
// It also names the settings file and the default data folder. Continuation lines are indented to
// the description column so the output lines up in a terminal.
QString mainProgramHelp() {
    return QStringLiteral(
        "Kullanım: Velora [SEÇENEK]... [ANAHTAR [ARGÜMAN]]\n"
        "Gümrük ve dış ticaret mevzuatı kütüphanesi.\n"
        "\n"
        "Seçenekler:\n"
        "  -h, --help            bu yardımı gösterir ve çıkar\n"
        "      --version         sürümü gösterir ve çıkar\n"
        "      --data-root KLASÖR  veri klasörü \"Gümrük Mevzuatı\" (VELORA_DATA_ROOT ortam\n"
        "                        değişkeninden ve paths/data_root ayarından önce gelir)\n"
        "\n"
        "Anahtarlar (en fazla bir tane):\n"
        "  /pefKELİME            eşya fihristinde KELİME'yi arar\n"
        "  /ptcGTİP              tarifeyi GTİP ile açar (ör. /ptc010121000000)\n"
        "  /ptcKELİME            tarifede kelime araması yapar (ör. /ptcelma)\n"
        "  /pritGTİP             yalnız risk penceresi, ithalat araması (ör. /prit010121000000);\n"
        "                        t yerine başka harf ihracat araması yapar\n"
        "  /pbtGTİP, /pbtKELİME  BTB aramasını GTİP ya da kelimeyle yapar\n"
        "  /pon                  güncelleme programını başlatır ve kapanır\n"
        "  /risk ihr GTİP        risk penceresinde İthalatta Risk Kritiği araması\n"
        "  /risk ith GTİP        risk penceresinde İhracat ve Kanuni V. araması\n"
        "  /tari gtp GTİP        tarifede GTİP araması (ör. /tari gtp 0101.21.00.00.00)\n"
        "  /tari klm KELİME      tarifede kelime araması\n"
        "  /btbl gtp GTİP        BTB'de GTİP araması\n"
        "  /btbl klm KELİME      BTB'de kelime araması\n"
        "  /mevz KELİME          mevzuat başlıklarında arama\n"
        "\n"
        "Ayarlar ~/.config/Velora/Velora.conf dosyasındadır. Veri klasörü verilmezse kurulu\n"
        "programda $XDG_DATA_HOME/Velora/Gümrük Mevzuatı/ kullanılır.\n");
}

} // namespace velora
