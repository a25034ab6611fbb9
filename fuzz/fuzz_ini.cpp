// Language packs and skin files: the ini reader, the message table and the
// skin's buttons.
#include <string_view>

#include "FuzzInput.h"
#include "resources/IniFile.h"
#include "resources/LanguagePack.h"
#include "resources/MessageTable.h"
#include "resources/SkinFile.h"

TESSELINK_FUZZ_TARGET({
    const tl::IniFile ini =
        tl::IniFile::fromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    tl::MessageTable table;
    tl::LoadMessages(ini, table);
    (void)tl::windowCaption(ini, "Form1");
    (void)tl::controlText(ini, "Form1", "lblPath");
    (void)tl::SkinFile::parse(ini, "/nonexistent");
})
