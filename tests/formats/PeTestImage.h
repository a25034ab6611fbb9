/*
 * Turns a tree of types, names and languages into resource bytes, puts minimal PE headers in
 * front, and records the file offsets of the directories and data entries. resourceSection works
 * in two stages: it first gives every piece a position, then writes the pieces with those
 * positions as links. peImage passes it the Built that peImageWithSection then completes with the
 * bytes and header offsets. SectionRva and HeadersSize must be the same in both steps, or the
 * recorded offsets and stored addresses would no longer meet the data.
 */
#pragma once
// Builds small PE images with a resource section, so that tests can state a
// resource tree exactly and then damage any field of it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pe_test {

struct Leaf {
    uint16_t language = 0;
    std::vector<uint8_t> data;
};
// A non-empty name wins and `id` is then ignored. Order matters to tests, as the builder does not
// sort.
struct Name {
    std::u16string name;  // empty: numbered by `id`
    uint16_t id = 0;
    std::vector<Leaf> languages;
};
struct Type {
    uint16_t id = 0;
    std::vector<Name> names;
};

// Where the builder put things, as file offsets.
struct Built {
    // The offsets below hold for this vector and for copies of it, as long as nothing is inserted
    // or removed before them.
    std::vector<uint8_t> bytes;
    uint32_t optionalHeader = 0;
    uint32_t sectionTable = 0;
    uint32_t rsrc = 0;                       // the resource root
    std::vector<uint32_t> typeDirectories;   // one per type
    std::vector<uint32_t> nameDirectories;   // one per name, types in order
    std::vector<uint32_t> dataEntries;       // one per leaf, in order
};

// Differs from the file offset 0x200 on purpose of addressing: section offset 0x58 is address
// 0x1058 but file offset 0x258, so a reader that mixes up the two misses the data.
constexpr uint32_t SectionRva = 0x1000;
// Must have room for the headers; the larger PE32+ set ends at 64 + 4 + 20 + 240 + 40 = 368 of 512
// bytes.
constexpr uint32_t HeadersSize = 0x200;

// Little-endian, with higher bits dropped: 0x12345 is stored as 45 23. Both bytes must already
// exist, since nothing grows the vector.
inline void put16(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// A resource section for `types`, its data addressed from `sectionRva`.
// Entries are written in the order given; data comes last, in leaf order.
inline std::vector<uint8_t> resourceSection(const std::vector<Type>& types, uint32_t sectionRva,
                                            Built* where = nullptr, uint32_t fileOffset = 0) {
    auto directorySize = [](std::size_t n) { return static_cast<uint32_t>(16 + 8 * n); };
    uint32_t pos = directorySize(types.size());
    // Section offsets, filled in passes that must visit types, names and leaves in the same order
    // as the writing loop, which finds them again by the running counters `name` and `leaf`.
    std::vector<uint32_t> typeAt, nameAt, entryAt, stringAt, dataAt;
    for (const Type& t : types) typeAt.push_back(pos), pos += directorySize(t.names.size());
    for (const Type& t : types)
        for (const Name& n : t.names) nameAt.push_back(pos), pos += directorySize(n.languages.size());
    for (const Type& t : types)
        for (const Name& n : t.names)
            for (std::size_t i = 0; i < n.languages.size(); ++i) entryAt.push_back(pos), pos += 16;
    for (const Type& t : types)
        for (const Name& n : t.names) {
            // Pushed for numbered entries too, though they take no space, so that stringAt keeps
            // one element per name. A string is a 2-byte length and its UTF-16 units without
            // terminator: "APP" takes 8 bytes.
            stringAt.push_back(pos);
            if (!n.name.empty()) pos += static_cast<uint32_t>(2 + 2 * n.name.size());
        }
    for (const Type& t : types)
        for (const Name& n : t.names)
            for (const Leaf& l : n.languages) {
                // Rounds up to a multiple of 8: 257 becomes 264, and 264 stays.
                pos = (pos + 7) & ~7u;
                dataAt.push_back(pos);
                pos += static_cast<uint32_t>(l.data.size());
            }
    std::vector<uint8_t> b(pos, 0);

    auto directory = [&b](uint32_t at, uint32_t named, uint32_t ids) {
        put16(b, at + 12, named);
        put16(b, at + 14, ids);
    };
    directory(0, 0, static_cast<uint32_t>(types.size()));
    std::size_t name = 0, leaf = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        put32(b, 16 + 8 * t, types[t].id);
        // The top bit says that the offset leads to another directory. At a name entry's first
        // field it marks a string instead of an id.
        put32(b, 20 + 8 * t, 0x80000000u | typeAt[t]);
        uint32_t named = 0;
        for (const Name& n : types[t].names) named += n.name.empty() ? 0 : 1;
        directory(typeAt[t], named, static_cast<uint32_t>(types[t].names.size()) - named);
        for (std::size_t k = 0; k < types[t].names.size(); ++k, ++name) {
            const Name& n = types[t].names[k];
            const uint32_t entry = typeAt[t] + 16 + 8 * static_cast<uint32_t>(k);
            if (n.name.empty()) {
                put32(b, entry, n.id);
            } else {
                put32(b, entry, 0x80000000u | stringAt[name]);
                put16(b, stringAt[name], static_cast<uint32_t>(n.name.size()));
                for (std::size_t c = 0; c < n.name.size(); ++c) put16(b, stringAt[name] + 2 + 2 * c, n.name[c]);
            }
            put32(b, entry + 4, 0x80000000u | nameAt[name]);
            directory(nameAt[name], 0, static_cast<uint32_t>(n.languages.size()));
            for (std::size_t l = 0; l < n.languages.size(); ++l, ++leaf) {
                const uint32_t langEntry = nameAt[name] + 16 + 8 * static_cast<uint32_t>(l);
                put32(b, langEntry, n.languages[l].language);
                // Without the top bit, this ends the tree at a data entry.
                put32(b, langEntry + 4, entryAt[leaf]);
                // The one link stored as an image address; the others count from the start of the
                // section.
                put32(b, entryAt[leaf], sectionRva + dataAt[leaf]);
                put32(b, entryAt[leaf] + 4, static_cast<uint32_t>(n.languages[l].data.size()));
                std::copy(n.languages[l].data.begin(), n.languages[l].data.end(), b.begin() + dataAt[leaf]);
            }
        }
    }
    if (where) {
        for (uint32_t v : typeAt) where->typeDirectories.push_back(fileOffset + v);
        for (uint32_t v : nameAt) where->nameDirectories.push_back(fileOffset + v);
        for (uint32_t v : entryAt) where->dataEntries.push_back(fileOffset + v);
    }
    return b;
}

// A PE32 (or PE32+) image with one section, ".rsrc", holding `rsrc`, a
// resource section made for `SectionRva`.
inline Built peImageWithSection(const std::vector<uint8_t>& rsrc, bool pe32Plus = false, Built out = {}) {
    out.rsrc = HeadersSize;
    std::vector<uint8_t>& b = out.bytes;
    b.assign(HeadersSize, 0);
    b[0] = 'M', b[1] = 'Z';
    const uint32_t pe = 0x40;
    put32(b, 0x3C, pe);
    b[pe] = 'P', b[pe + 1] = 'E';
    const uint32_t coff = pe + 4;
    put16(b, coff, pe32Plus ? 0x8664 : 0x14C);
    put16(b, coff + 2, 1);
    const uint32_t optionalSize = pe32Plus ? 240 : 224;
    put16(b, coff + 16, optionalSize);
    out.optionalHeader = coff + 20;
    put16(b, out.optionalHeader, pe32Plus ? 0x20B : 0x10B);
    // The directory count sits 16 bytes later in PE32+. Entries of 8 bytes follow it, and the
    // resource directory is number 2.
    const uint32_t directories = out.optionalHeader + (pe32Plus ? 108 : 92);
    put32(b, directories, 16);
    put32(b, directories + 4 + 8 * 2, SectionRva);
    put32(b, directories + 8 + 8 * 2, static_cast<uint32_t>(rsrc.size()));
    out.sectionTable = out.optionalHeader + optionalSize;
    const char name[] = ".rsrc";
    std::copy(name, name + 5, b.begin() + out.sectionTable);
    put32(b, out.sectionTable + 8, static_cast<uint32_t>(rsrc.size()));
    put32(b, out.sectionTable + 12, SectionRva);
    put32(b, out.sectionTable + 16, static_cast<uint32_t>(rsrc.size()));
    put32(b, out.sectionTable + 20, HeadersSize);
    // The buffer is exactly HeadersSize long here, so the section lands at the file offset its
    // header states.
    b.insert(b.end(), rsrc.begin(), rsrc.end());
    return out;
}

// A PE32 (or PE32+) image with one section, ".rsrc", holding `types`.
inline Built peImage(const std::vector<Type>& types, bool pe32Plus = false) {
    Built where;
    const std::vector<uint8_t> rsrc = resourceSection(types, SectionRva, &where, HeadersSize);
    return peImageWithSection(rsrc, pe32Plus, std::move(where));
}

struct GroupImage {
    int width, height;
    uint8_t colours;
    uint16_t bitCount;
    uint16_t id;
};

// An icon group resource (GRPICONDIR) listing `images`.
inline std::vector<uint8_t> iconGroup(const std::vector<GroupImage>& images) {
    std::vector<uint8_t> b(6 + 14 * images.size(), 0);
    put16(b, 2, 1);
    put16(b, 4, static_cast<uint32_t>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::size_t at = 6 + 14 * i;
        // One byte cannot hold 256, so it is stored as 0.
        b[at] = static_cast<uint8_t>(images[i].width & 0xFF);
        b[at + 1] = static_cast<uint8_t>(images[i].height & 0xFF);
        b[at + 2] = images[i].colours;
        put16(b, at + 4, 1);
        put16(b, at + 6, images[i].bitCount);
        // A fixed size, whatever the image really has. Lookups in these tests still return the
        // full image, whose length is in its data entry.
        put32(b, at + 8, 100);
        put16(b, at + 12, images[i].id);
    }
    return b;
}

}  // namespace pe_test
