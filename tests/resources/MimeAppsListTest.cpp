/*
 * Checks the text edit that makes one desktop entry the default application for a MIME type. Each
 * case hands a whole list to withDefaultApplication and compares the whole result, so a change to
 * a line that should have stayed fails as well. Only the [Default Applications] section may
 * change.
 */
#include <gtest/gtest.h>

#include "resources/MimeAppsList.h"

using namespace tl;

TEST(MimeAppsList, SetsTheDefaultAndKeepsEveryOtherLine) {
    struct Case {
        const char* what;
        // An empty text stands for a list that does not exist yet. A text may also lack its last
        // line break, as in the look-alike case; the result then gains one before the new line is
        // added.
        const char* before;
        // A replaced line is written afresh, so " = gimp.desktop;" loses its blanks and its
        // semicolon. Of two lines for the type, the first takes the new value and the second is
        // dropped.
        const char* after;
    } cases[] = {
        {"no list yet", "", "[Default Applications]\nimage/vnd.microsoft.icon=tesselink.desktop\n"},
        {"other sections only: the section is added after them",
         "[Added Associations]\nimage/png=gimp.desktop;\n",
         "[Added Associations]\nimage/png=gimp.desktop;\n\n[Default Applications]\n"
         "image/vnd.microsoft.icon=tesselink.desktop\n"},
        {"other types of the section stay; the new line ends the section",
         "[Default Applications]\nimage/png=gimp.desktop\n\n[Added Associations]\nimage/png=eog.desktop;\n",
         "[Default Applications]\nimage/png=gimp.desktop\nimage/vnd.microsoft.icon=tesselink.desktop\n\n"
         "[Added Associations]\nimage/png=eog.desktop;\n"},
        {"the type's line is replaced where it stands",
         "# mine\n[Default Applications]\ntext/plain=vim.desktop\nimage/vnd.microsoft.icon = gimp.desktop;\n"
         "image/png=gimp.desktop\n",
         "# mine\n[Default Applications]\ntext/plain=vim.desktop\nimage/vnd.microsoft.icon=tesselink.desktop\n"
         "image/png=gimp.desktop\n"},
        {"a repeated line of the type goes, other sections keep theirs",
         "[Default Applications]\nimage/vnd.microsoft.icon=a.desktop\nimage/vnd.microsoft.icon=b.desktop\n"
         "[Removed Associations]\nimage/vnd.microsoft.icon=c.desktop;\n",
         "[Default Applications]\nimage/vnd.microsoft.icon=tesselink.desktop\n"
         "[Removed Associations]\nimage/vnd.microsoft.icon=c.desktop;\n"},
        {"a look-alike type and a comment are not the type",
         "[Default Applications]\nimage/vnd.microsoft.icons=x.desktop\n#image/vnd.microsoft.icon=y.desktop",
         "[Default Applications]\nimage/vnd.microsoft.icons=x.desktop\n#image/vnd.microsoft.icon=y.desktop\n"
         "image/vnd.microsoft.icon=tesselink.desktop\n"},
        {"an empty section takes the line after its header",
         "[Default Applications]\n\n[Added Associations]\n",
         "[Default Applications]\nimage/vnd.microsoft.icon=tesselink.desktop\n\n[Added Associations]\n"},
    };
    // Type and desktop entry are the same in each case, so the cases differ only in the list they
    // start from.
    for (const Case& c : cases)
        EXPECT_EQ(withDefaultApplication(c.before, "image/vnd.microsoft.icon", "tesselink.desktop"), c.after)
            << c.what;
}
