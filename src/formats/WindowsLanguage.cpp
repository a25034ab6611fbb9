/*
 * Turns a POSIX locale name into a Windows language id by two table lookups: the language alone
 * gives the low ten bits, language and territory together give the sublanguage above them. An
 * unlisted language gives 0, while an unlisted territory still gives the language with sublanguage
 * 1.
 */
#include "formats/WindowsLanguage.h"

#include <map>

namespace tl {

uint16_t windowsLanguageId(const std::string& localeName) {
    // Primary language ids of the common languages.
    static const std::map<std::string, uint16_t> primary = {
        {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07},
        {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E},
        {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14},
        {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B}, {"sv", 0x1D},
        {"th", 0x1E}, {"tr", 0x1F}, {"id", 0x21}, {"uk", 0x22}, {"sl", 0x24}, {"et", 0x25}, {"lv", 0x26},
        {"lt", 0x27}, {"vi", 0x2A}, {"hi", 0x39},
    };
    // Sublanguages where a territory is not the language's default (1).
    static const std::map<std::string, uint16_t> sub = {
        {"zh_CN", 2}, {"zh_SG", 4}, {"zh_HK", 3}, {"en_GB", 2}, {"en_AU", 3}, {"en_CA", 4}, {"en_NZ", 5},
        {"en_IE", 6}, {"de_CH", 2}, {"de_AT", 3}, {"fr_BE", 2}, {"fr_CA", 3}, {"fr_CH", 4}, {"es_MX", 2},
        {"es_ES", 3}, {"it_CH", 2}, {"nl_BE", 2}, {"pt_PT", 2}, {"sv_FI", 2}, {"nn_NO", 2},
    };
    // Cuts off the encoding or modifier: "pt_BR.UTF-8" becomes "pt_BR". Without either, the whole
    // name is kept.
    const std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    const std::string language = name.substr(0, name.find('_'));
    const auto p = primary.find(language);
    if (p == primary.end()) return 0;
    const auto s = sub.find(name);
    // The shift binds tighter than the or: "de_CH" gives 0x07 | 2 << 10 = 0x0807, and "de_DE", not
    // in the table, 0x0407.
    return static_cast<uint16_t>(p->second | (s == sub.end() ? 1 : s->second) << 10);
}

}  // namespace tl
