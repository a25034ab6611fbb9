/*
 * Finds language packs on disk, reads them and derives messages, captions, tooltips and a language
 * code from them. An empty path links the steps: the search returns it when nothing matches, and
 * readPack answers it with the built-in English texts. Packs are not cached here, so each read
 * parses the text again, and a tooltip lookup does so on every call.
 */
#include "resources/LanguagePack.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/VbMath.h"
#include "core/VbText.h"
#include "core/PathNames.h"
#include "resources/BuiltInEnglish.h"
#include "resources/MessageTable.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The regular file `fileName` in `folder`, spelled as on disk (matched without
// regard to case, as the packs' home file system would); empty when missing.
std::string fileInFolder(const std::string& folder, const std::string& fileName) {
    const std::string path = LongFileName(folder + "/" + fileName);
    std::error_code ec;
    // With the error code, a failed check counts as a missing file instead of throwing.
    return fs::is_regular_file(path, ec) ? path : std::string();
}


}  // namespace

std::string packFileFor(const std::string& languagesFolder, const std::string& name) {
    if (!isPlainName(name)) return {};
    return fileInFolder(languagesFolder, name + ".ini");
}

IniFile readPack(const std::string& languageFile) {
    if (languageFile.empty()) return IniFile::fromText(BuiltInEnglishPack);
    // A path that is given but cannot be read yields an empty pack, not the English one, so
    // lookups return their fallbacks.
    return IniFile::fromFile(languageFile);
}

void LoadMessages(const IniFile& pack, MessageTable& table) {
    // A missing "Count" reads as 0 and leaves only entry 0; 20000 is cut to 10000.
    const int count = clampedWhole(leadingNumber(pack.get("MSGX", "Count", "0")), 0, MaxMessageCount);
    // One slot more than the count lets message numbers serve as indexes: Count=59 makes slots 0
    // to 59.
    std::vector<std::string> entries(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) entries[static_cast<size_t>(i)] = pack.get("MSGX", std::to_string(i), "Defalut");
    table.assign(std::move(entries));
}

std::string LookUpToolTip(const std::string& name, const std::string& languageFile) {
    return readPack(languageFile).get("ToolTips", name, name);
}

std::string languageCode(const IniFile& pack, const std::string& packName) {
    const std::string code = lowered(pack.get("Language", "Code", ""));
    // Only two or three plain letters pass: "DE" is accepted as "de", while "de-AT" falls through
    // to the pack's name.
    if (code.size() >= 2 && code.size() <= 3 &&
        code.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
        return code;
    static const std::pair<const char*, const char*> known[] = {
        {"Deutsch", "de"}, {"English", "en"}, {"Español", "es"}, {"Français", "fr"}};
    for (const auto& [name, known_code] : known)
        if (packName == name) return known_code;
    return "en";
}

// The window's name serves as section, key and fallback at once.
std::string windowCaption(const IniFile& pack, const std::string& window) { return pack.get(window, window, window); }

std::string controlText(const IniFile& pack, const std::string& window, const std::string& control) {
    return pack.get(window, control, "");
}

std::vector<PackListItem> listPacks(const std::string& languagesFolder) {
    std::vector<PackListItem> packs;
    std::error_code ec;
    // A missing folder sets ec and skips the loop; an error during the walk ends it, keeping the
    // packs found so far.
    for (fs::directory_iterator it(languagesFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        // A file called just ".ini" would leave an empty pack name, hence more than four
        // characters.
        if (fileName.size() <= 4 || lowered(fileName.substr(fileName.size() - 4)) != ".ini") continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        PackListItem item;
        item.name = fileName.substr(0, fileName.size() - 4);
        item.file = it->path().string();
        item.flag = fileInFolder(languagesFolder, item.name + ".bmp");
        packs.push_back(std::move(item));
    }
    std::sort(packs.begin(), packs.end(), [](const PackListItem& a, const PackListItem& b) {
        const std::string la = lowered(a.name), lb = lowered(b.name);
        // Names that differ only in case are ordered by their bytes, so the result does not depend
        // on the folder's own order.
        return la != lb ? la < lb : a.name < b.name;
    });
    return packs;
}

}  // namespace tl
