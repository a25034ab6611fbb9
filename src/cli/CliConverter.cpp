/*
 * Takes the command line apart and runs the command its first word names. runCli passes the
 * arguments to a handler; handlers report trouble by throwing UsageError or CliFailure, which
 * runCli turns into a message and the exit status 2 or 1. convert and batch share parseArgs, which
 * leaves the output kind open, so the callers set it before checkHotSpotUse and the conversion.
 * info looks at the file's bytes, not its name, to choose a description. extract hands the icon
 * theme on wrapped, so that it is loaded at the first request.
 */
#include "cli/CliConverter.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "cli/AniCommands.h"
#include "cli/BatchConvert.h"
#include "cli/ConvertJob.h"
#include "cli/IconPackCommands.h"
#include "cli/ThemeCommand.h"
#include "cli/XcursorCommands.h"
#include "core/Version.h"
#include "formats/AniReader.h"
#include "formats/IconInfo.h"
#include "formats/IconTheme.h"
#include "formats/PictureFile.h"
#include "formats/SafeFile.h"
#include "formats/ShellIcon.h"
#include "formats/WindowsLanguage.h"
#include "formats/WriteIconMod.h"
#include "formats/XcursorReader.h"

namespace tl {

namespace {

// Printed by --help on the output stream and after a UsageError on the error stream. The limits
// named here are checked elsewhere, for example the depths in parseArgs, so the two have to change
// together.
constexpr const char* Usage =
    "usage: tesselink-cli convert INPUT OUTPUT [--depth 1|4|8|24] [--hotspot X,Y] [--transparent RRGGBB] [--size N]\n"
    "       tesselink-cli convert XCURSOR OUTPUT.cur|OUTPUT.ani\n"
    "       tesselink-cli batch --to ico|cur|bmp [--depth N] [--hotspot X,Y] [--transparent RRGGBB] [--size N]\n"
    "                           [--out-dir DIR] INPUT...\n"
    "       tesselink-cli info FILE\n"
    "       tesselink-cli extract FILE OUTPUT.ico\n"
    "       tesselink-cli ani OUTPUT.ani FRAME.cur [FRAME.cur ...] [--interval MS | --rate N]\n"
    "       tesselink-cli xcursor INPUT.cur|INPUT.ani OUTPUT [--sizes 24,32,48,...]\n"
    "       tesselink-cli theme PACK-FOLDER OUT-FOLDER [--inf FILE] [--name NAME] [--sizes 24,32,...]\n"
    "                           [--map ROLE=FILE ...] [--install [--use]]\n"
    "       tesselink-cli pack OUTPUT.ico|OUTPUT.cur INPUT... [--sizes 16,24,32,48,64,256] [--depth 1|4|8|24|32]\n"
    "                           [--png-from SIZE] [--hotspot X,Y]\n"
    "       tesselink-cli list FILE\n"
    "       tesselink-cli unpack FILE DIR\n"
    "       tesselink-cli --help | --version\n";

constexpr const char* About =
    "Converts pictures (ICO, CUR, BMP, PNG, JPEG, GIF, WMF) to icons, cursors and bitmaps with the\n"
    "editor's own reader and writer, shows the headers of icon files, takes the icon of any file,\n"
    "builds animated cursors and turns cursors into X cursor files.\n"
    "OUTPUT's extension (.ico, .cur, .bmp, .png) chooses the format; a .png keeps the picture's size and alpha.\n"
    "pack makes an icon or cursor of several images: every listed size from one large picture by area\n"
    "averaging, or one image from each of several pictures (a picture of a listed size is used as it is);\n"
    "sizes from --png-from (256) are stored as PNG, the others at --depth (24; 32 stores PNG). list shows\n"
    "every image of a file; unpack writes each as NAME-WxH-DEPTH.png. ani: --interval MS is each frame's\n"
    "time in milliseconds, stored as the nearest whole sixtieth of a second (10, the default, gives 1;\n"
    "100 gives 6); --rate N stores N sixtieths of a second as it is. xcursor keeps every size of the\n"
    "cursor; --sizes adds the listed sizes it lacks, scaled from the nearest larger one. convert of an X cursor\n"
    "refuses images over 256 x 256, which a .cur or .ani cannot hold, and output this program would not open\n"
    "again (over 256 sizes, 16384 images, 16 MB for a .cur, 64 MB for an .ani). unpack stops at the first file\n"
    "it cannot write and keeps those it wrote. theme makes exactly the --sizes listed (each cursor's own\n"
    "image at a size it has, else scaled from its nearest larger one); without --sizes each cursor keeps\n"
    "every size it has. A pack with several .inf files (schemes) needs --inf FILE (its path in the pack or\n"
    "its name); without it the schemes are listed and nothing is made. theme --install puts the theme in\n"
    "~/.icons/FOLDER (its name reduced to letters, digits, -, _, . and +) in one step, replacing only a\n"
    "theme this program made there; --use then makes it the user's cursor theme: Inherits= in\n"
    "~/.icons/default/index.theme, GNOME's cursor-theme through gsettings when it is there, and KDE's\n"
    "cursorTheme in kcminputrc when that file is there (only that line of each changes).\n"
    "Exit status: 0 done, 1 bad input, 2 wrong usage.\n"
    "See tesselink-cli(1).\n";

// A set FileStatus means failure and carries the reason, which becomes a CliFailure naming the
// path. X cursor input passes its own limit, since the default is the one for pictures.
std::vector<uint8_t> readInput(const std::string& path, std::size_t limit = MaxPictureFileBytes) {
    std::vector<uint8_t> bytes;
    if (FileStatus status = readWholeFile(path, bytes, limit)) throw CliFailure{path + ": " + status->reason};
    return bytes;
}

// True when `path` is an X cursor file (the converter turns those into Windows form).
bool isXcursorFile(const std::string& path, std::vector<uint8_t>& bytes) {
    // An unreadable file counts as no X cursor rather than as an error; the caller's later read
    // reports the reason. The bytes stay in the caller's vector, so a file that passes need not be
    // read twice.
    return !readWholeFile(path, bytes, MaxXcursorFileBytes) && looksLikeXcursor(bytes);
}

// The options of `convert` and `batch`, and the names that are not options.
struct ParsedArgs {
    ConvertSettings settings;
    std::string to;      // batch: the output kind without its dot
    std::string outDir;  // batch
    std::vector<std::string> names;
};

// Walks the arguments once, starting at 1 because args[0] is the command. Names and options may be
// mixed, and a repeated option overwrites the earlier value. The number of names is left to the
// caller to check: convert wants two, batch at least one.
ParsedArgs parseArgs(const std::vector<std::string>& args, bool batch) {
    ParsedArgs p;
    bool onlyNames = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the option's value, so the loop does not meet it again as a name. The
        // reference a was bound before that and still names the option in the messages. A value is
        // taken as it stands, even one that starts with two dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            return args[++i];
        };
        ConvertSettings& s = p.settings;
        // A single dash does not make an option: -x is taken as a name. A name that starts with
        // two dashes has to come after a bare --.
        if (onlyNames || a.rfind("--", 0) != 0) {
            p.names.push_back(a);
        } else if (a == "--") {
            onlyNames = true;
        } else if (a == "--depth") {
            const std::string& v = value();
            if (!parseInt(v, s.depth) || (s.depth != 1 && s.depth != 4 && s.depth != 8 && s.depth != 24))
                throw UsageError{"--depth must be 1, 4, 8 or 24, not " + v};
        } else if (a == "--hotspot") {
            s.hotSpot = parseHotSpot(value());
        } else if (a == "--transparent") {
            const std::string& v = value();
            unsigned hex = 0;
            // The length test alone would let 12345G through, so the parse must also reach the
            // end. A 0x prefix is not accepted in base 16: 0x1234 stops at the x. FF8000 gives
            // 255, 128 and 0.
            const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), hex, 16);
            if (v.size() != 6 || ec != std::errc() || ptr != v.data() + v.size())
                throw UsageError{"--transparent must be six hex digits RRGGBB, not " + v};
            s.transparent = rgb(static_cast<int>(hex >> 16), static_cast<int>((hex >> 8) & 0xFF),
                                static_cast<int>(hex & 0xFF));
        } else if (a == "--size") {
            const std::string& v = value();
            int n = 0;
            if (!parseInt(v, n) || n < 1 || n > 64) throw UsageError{"--size must be 1 to 64, not " + v};
            s.maxSide = n;
        } else if (batch && a == "--to") {
            p.to = value();
            if (p.to != "ico" && p.to != "cur" && p.to != "bmp") throw UsageError{"--to must be ico, cur or bmp, not " + p.to};
        } else if (batch && a == "--out-dir") {
            p.outDir = value();
        } else {
            throw UsageError{"unknown option " + a};
        }
    }
    return p;
}

// Needs the kind to be set already: parseArgs leaves it empty, and an empty kind would refuse a
// valid --hotspot.
void checkHotSpotUse(const ConvertSettings& s) {
    if (s.hotSpot && s.kind != ".cur") throw UsageError{"--hotspot applies to .cur output only"};
}

int convert(const std::vector<std::string>& args) {
    ParsedArgs p = parseArgs(args, false);
    if (p.names.size() != 2) throw UsageError{"convert needs INPUT and OUTPUT"};
    const std::string& output = p.names[1];
    // The input's content decides first, then an .ani output name. bytes lives through the whole
    // if, so what isXcursorFile read is used below without another read. A plain picture with an
    // .ani output also comes this way and is left to convertXcursorFile to judge.
    if (std::vector<uint8_t> bytes; isXcursorFile(p.names[0], bytes) || outputKind(output) == ".ani") {
        if (args.size() != 3) throw UsageError{"convert of an X cursor takes no options"};
        // No bytes are at hand, because the file is empty or could not be read; in the latter case
        // the second try throws the reason.
        if (bytes.empty()) bytes = readInput(p.names[0], MaxXcursorFileBytes);
        convertXcursorFile(p.names[0], bytes, output);
        return 0;
    }
    p.settings.kind = outputKind(output);
    if (p.settings.kind != ".ico" && p.settings.kind != ".cur" && p.settings.kind != ".bmp" && p.settings.kind != ".png")
        throw CliFailure{output + ": the output must end in .ico, .cur, .bmp or .png"};
    checkHotSpotUse(p.settings);
    convertFile(p.names[0], output, p.settings);
    return 0;
}

int batch(const std::vector<std::string>& args, CliStreams streams) {
    ParsedArgs p = parseArgs(args, true);
    if (p.to.empty()) throw UsageError{"batch needs --to ico, cur or bmp"};
    if (p.names.empty()) throw UsageError{"batch needs at least one INPUT"};
    p.settings.kind = "." + p.to;
    checkHotSpotUse(p.settings);
    return runBatch(p.names, p.outDir, p.settings, streams) ? 0 : 1;
}


int info(const std::string& path, std::ostream& out) {
    const std::vector<uint8_t> bytes = readInput(path);
    // Tested before pictureFormatOf, so an animated cursor goes to its own description and not to
    // the picture readers.
    if (looksLikeAni(bytes)) {
        describeAniFile(path, bytes, out);
        return 0;
    }
    const PictureFormat format = pictureFormatOf(bytes);
    if (format == PictureFormat::Icon) {
        std::vector<std::string> lines;
        std::string error;
        // The lines are collected before the first is printed, so a file that fails halfway leaves
        // no partial listing.
        if (!describeIconFile(bytes, lines, error)) throw CliFailure{path + ": " + error};
        for (const std::string& l : lines) out << l << '\n';
        return 0;
    }
    const PictureResult picture = readPictureBytes(bytes, LargestPicture);
    if (!picture) throw CliFailure{path + ": " + picture.error};
    out << "format: " << pictureFormatName(format) << '\n'
        << "width: " << picture.value->width << '\n'
        << "height: " << picture.value->height << '\n';
    return 0;
}

// A theme that has nothing, for when the real one cannot be loaded.
class NoIconTheme : public IconTheme {
public:
    std::optional<Image> themeIcon(const std::string&, int) override { return std::nullopt; }
    std::optional<Image> fileTypeIcon(const std::string&, int) override { return std::nullopt; }
};

// Asks the loader only when a file needs the theme.
class LazyIconTheme : public IconTheme {
public:
    // Keeps a reference to the loader, which must outlive this object; in extract both last for
    // the whole call.
    explicit LazyIconTheme(const IconThemeLoader& loader) : loader_(loader) {}
    std::optional<Image> themeIcon(const std::string& name, int size) override { return get().themeIcon(name, size); }
    std::optional<Image> fileTypeIcon(const std::string& path, int size) override {
        return get().fileTypeIcon(path, size);
    }

private:
    IconTheme& get() {
        // loaded_ doubles as the done flag. Since a failed load stores none_, the loader's answer
        // is asked for once and the returned reference has a target. An empty loader is tested
        // first because calling an empty std::function throws. none_ is part of this object, so a
        // copy made after a failed load would still point into the original.
        if (!loaded_) {
            loaded_ = loader_ ? loader_() : nullptr;
            if (!loaded_) loaded_ = &none_;
        }
        return *loaded_;
    }
    const IconThemeLoader& loader_;
    IconTheme* loaded_ = nullptr;
    NoIconTheme none_;
};

// The user's locale as "language_TERRITORY", from the environment as the C library reads it.
std::string environmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string locale = value;
            // Cuts the encoding and the modifier: de_DE.UTF-8 gives de_DE, sr_RS@latin gives
            // sr_RS, and a name with neither stays whole.
            return locale.substr(0, locale.find_first_of(".@"));
        }
    }
    return "C";
}

// The 32 x 32 picture that Extract makes of FILE, as a 24-bit icon.
int extract(const std::string& file, const std::string& output, const IconThemeLoader& loader) {
    if (outputKind(output) != ".ico") throw CliFailure{output + ": the output must end in .ico"};
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // A missing file can set ec too, so it is tested first and gets the plain message; ec then
    // covers the remaining errors, such as a folder that may not be entered.
    if (status.type() == std::filesystem::file_type::not_found) throw CliFailure{file + ": no such file"};
    if (ec) throw CliFailure{file + ": " + ec.message()};
    // One colour serves both as the background the picture is extracted on and as the encoder's
    // transparent colour; the two uses must agree for the background to come out transparent.
    const Colour background = rgb(197, 197, 197);
    LazyIconTheme theme(loader);
    const Image picture = extractedPicture(file, theme, windowsLanguageId(environmentLocale()), background);
    if (FileStatus status = writeFileSafely(output, encodeIconImage(picture, background, 24), SyncToDisk::No))
        throw CliFailure{output + ": " + status->reason};
    return 0;
}

}  // namespace

// args starts with the command, without the program's name. Exceptions other than the two types
// caught below pass through to the caller.
int runCli(const std::vector<std::string>& args, const IconThemeLoader& theme, CliStreams streams) {
    try {
        if (args.empty()) throw UsageError{"no command given"};
        const std::string& command = args[0];
        if (command == "--version") {
            streams.out << "tesselink-cli " << VersionText << '\n';
            return 0;
        }
        if (command == "--help" || command == "-h") {
            streams.out << Usage << '\n' << About;
            return 0;
        }
        if (command == "convert") return convert(args);
        if (command == "batch") return batch(args, streams);
        if (command == "info") {
            if (args.size() != 2) throw UsageError{"info needs exactly one FILE"};
            return info(args[1], streams.out);
        }
        if (command == "extract") {
            if (args.size() != 3) throw UsageError{"extract needs FILE and OUTPUT.ico"};
            return extract(args[1], args[2], theme);
        }
        if (command == "ani") {
            writeAniCommand(args);
            return 0;
        }
        if (command == "pack") {
            packCommand(args);
            return 0;
        }
        if (command == "list") {
            listCommand(args, streams.out);
            return 0;
        }
        if (command == "unpack") {
            unpackCommand(args);
            return 0;
        }
        if (command == "theme") return makeCursorTheme(args, streams.out, streams.err);
        if (command == "xcursor") {
            writeXcursorCommand(args);
            return 0;
        }
        throw UsageError{"unknown command " + command};
    } catch (const UsageError& e) {
        streams.err << "tesselink-cli: " << e.why << '\n' << Usage;
        return 2;
    } catch (const CliFailure& e) {
        streams.err << "tesselink-cli: " << e.why << '\n';
        return 1;
    }
}

}  // namespace tl
