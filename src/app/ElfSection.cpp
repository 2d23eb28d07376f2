/*
 * Finds a section of an ELF file by name and returns its bytes. ReadElfSection wraps the stream in
 * an ElfFile, opens a SectionTable on it, loads the section names once and then goes through the
 * headers by index until a name matches. The file is read through ElfFile::Read, which turns down
 * ranges outside it, and a failed step ends the search with no result. SectionTable refers to the
 * ElfFile, and that to the stream, so both must outlive it.
 */
#include "ElfSection.h"

#include <cstdint>
#include <fstream>

namespace verilune {

namespace {

// Where the fields we need sit, for the two ELF classes.
struct ElfLayout {
    // Sizes and widths count bytes. The members from shoff to shstrndx are positions in the file
    // header, the Field members positions in a section header.
    std::size_t headerSize;
    std::size_t shoff, shoffWidth;
    std::size_t shentsize, shnum, shstrndx;
    std::size_t sectionHeaderSize;
    std::size_t nameField, typeField, offsetField, sizeField, linkField, wordWidth;
};

// The values follow the member order of ElfLayout. A section's offset, for example, is the 4 bytes
// at 16 of its header here, and the 8 bytes at 24 in the 64-bit layout.
constexpr ElfLayout Elf32{52, 0x20, 4, 0x2E, 0x30, 0x32, 40, 0, 4, 16, 20, 24, 4};
constexpr ElfLayout Elf64{64, 0x28, 8, 0x3A, 0x3C, 0x3E, 64, 0, 4, 24, 32, 40, 8};

// The literal is split because E is a hex digit: in one piece the escape would run on as \x7FE.
constexpr std::string_view ElfMagic = "\x7F"
                                      "ELF";
constexpr std::uint32_t SectionTypeNoBits = 8;
constexpr std::uint64_t ExtendedIndex = 0xFFFF;
// Real programs have a few dozen sections; a table beyond this is garbage, not a program.
constexpr std::uint64_t MaxSectionHeaderTable = std::uint64_t{1} << 20;
// Names checks this limit before it reads, because Read allocates the whole length at once.
constexpr std::uint64_t MaxNameTable = std::uint64_t{1} << 20;

// The file's bytes, read only where they exist.
class ElfFile {
public:
    explicit ElfFile(std::istream& in) : in_(in) {
        if (in_.seekg(0, std::ios::end)) {
            const std::streamoff end = in_.tellg();
            // A stream that cannot tell its position reports -1 and counts as empty.
            size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        }
    }

    // The bytes [offset, offset + length) when they all lie inside the file.
    std::optional<std::string> Read(std::uint64_t offset, std::uint64_t length) {
        // Subtracting avoids the overflow that offset + length could have, and the test before it
        // keeps the difference from wrapping. With 100 bytes, offset 90 and length 20, 20 > 10 is
        // refused. A stream that has failed once gives nothing more.
        if (!in_ || offset > size_ || length > size_ - offset) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(length), '\0');
        if (!in_.seekg(static_cast<std::streamoff>(offset)) ||
            !in_.read(bytes.data(), static_cast<std::streamsize>(length))) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    std::istream& in_;
    std::uint64_t size_ = 0;
};

class FieldReader {
public:
    explicit FieldReader(bool bigEndian) : bigEndian_(bigEndian) {}

    // The caller has checked that at + width lies inside bytes.
    std::uint64_t operator()(std::string_view bytes, std::size_t at, std::size_t width) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            // The most significant byte is taken first in either order: the little-endian bytes 34
            // 12 are read from the back and give 0x1234.
            const std::size_t byte = bigEndian_ ? at + i : at + width - 1 - i;
            // Where char is signed, a byte above 0x7F would otherwise set all the higher bits of
            // the value.
            value = (value << 8) | static_cast<unsigned char>(bytes[byte]);
        }
        return value;
    }

private:
    bool bigEndian_;
};

struct SectionHeader {
    std::uint64_t name, type, offset, size, link;
};

// The section header table of an ELF file, bounded and checked when it is opened.
class SectionTable {
public:
    static std::optional<SectionTable> Open(ElfFile& file) {
        // The magic takes four bytes, followed by the class and the byte order. These must be
        // known before the rest of the header can be measured or decoded.
        const std::optional<std::string> ident = file.Read(0, 6);
        if (!ident || ident->compare(0, ElfMagic.size(), ElfMagic) != 0) {
            return std::nullopt;
        }
        const char elfClass = (*ident)[4];
        const char byteOrder = (*ident)[5];
        // Class 1 is 32 bits and 2 is 64 bits; order 1 is little-endian and 2 big-endian.
        if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2)) {
            return std::nullopt;
        }
        const ElfLayout& layout = elfClass == 1 ? Elf32 : Elf64;
        const std::optional<std::string> header = file.Read(0, layout.headerSize);
        if (!header) {
            return std::nullopt;
        }
        SectionTable table(file, layout, FieldReader(byteOrder == 2));
        const FieldReader& field = table.field_;
        table.offset_ = field(*header, layout.shoff, layout.shoffWidth);
        table.entrySize_ = field(*header, layout.shentsize, 2);
        table.count_ = field(*header, layout.shnum, 2);
        table.namesIndex_ = field(*header, layout.shstrndx, 2);
        // An offset of 0 means there is no section table. Entries may be longer than the known
        // header, since Header steps by entrySize_, but not shorter. This also rules out a zero
        // divisor below.
        if (table.offset_ == 0 || table.entrySize_ < layout.sectionHeaderSize) {
            return std::nullopt;
        }
        // Files with many sections keep the true count and name table index in section 0.
        if (table.count_ == 0 || table.namesIndex_ == ExtendedIndex) {
            // Header needs only the offset and entry size, so it works before the count is
            // settled.
            const std::optional<SectionHeader> first = table.Header(0);
            if (!first) {
                return std::nullopt;
            }
            table.count_ = table.count_ == 0 ? first->size : table.count_;
            table.namesIndex_ =
                table.namesIndex_ == ExtendedIndex ? first->link : table.namesIndex_;
        }
        // Dividing avoids an overflowing product: with 64-byte entries at most 16384 sections
        // pass. The limit also keeps index * entrySize_ in Header from wrapping for each index
        // below the count.
        if (table.count_ == 0 || table.count_ > MaxSectionHeaderTable / table.entrySize_ ||
            table.namesIndex_ >= table.count_) {
            return std::nullopt;
        }
        return table;
    }

    std::uint64_t Count() const { return count_; }

    std::optional<SectionHeader> Header(std::uint64_t index) const {
        const std::uint64_t at = index * entrySize_;
        if (at > UINT64_MAX - offset_) {
            return std::nullopt;
        }
        const std::optional<std::string> bytes =
            file_.Read(offset_ + at, layout_.sectionHeaderSize);
        if (!bytes) {
            return std::nullopt;
        }
        return SectionHeader{field_(*bytes, layout_.nameField, 4),
                             field_(*bytes, layout_.typeField, 4),
                             field_(*bytes, layout_.offsetField, layout_.wordWidth),
                             field_(*bytes, layout_.sizeField, layout_.wordWidth),
                             field_(*bytes, layout_.linkField, 4)};
    }

    // The table of section names.
    std::optional<std::string> Names() const {
        const std::optional<SectionHeader> names = Header(namesIndex_);
        if (!names || names->size > MaxNameTable) {
            return std::nullopt;
        }
        return file_.Read(names->offset, names->size);
    }

    std::optional<std::string> Content(const SectionHeader& section, std::size_t maxSize) const {
        // A NOBITS section takes up no space in the file, so its offset and size name no bytes to
        // read.
        if (section.type == SectionTypeNoBits || section.size > maxSize) {
            return std::nullopt;
        }
        return file_.Read(section.offset, section.size);
    }

private:
    SectionTable(ElfFile& file, const ElfLayout& layout, FieldReader field)
        : file_(file), layout_(layout), field_(field) {}

    ElfFile& file_;
    const ElfLayout& layout_;
    FieldReader field_;
    std::uint64_t offset_ = 0;
    std::uint64_t entrySize_ = 0;
    std::uint64_t count_ = 0;
    std::uint64_t namesIndex_ = 0;
};

// The NUL-terminated name at the offset of the name table, if there is one.
std::optional<std::string_view> NameAt(std::string_view names, std::uint64_t offset) {
    if (offset >= names.size()) {
        return std::nullopt;
    }
    const std::size_t start = static_cast<std::size_t>(offset);
    const std::size_t end = names.find('\0', start);
    // A name that runs to the end of the table without a NUL is refused. The result is a view into
    // names, which must outlive it.
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return names.substr(start, end - start);
}

} // namespace

std::optional<std::string> ReadElfSection(const std::string& path, std::string_view name,
                                          std::size_t maxSize) {
    // Binary mode keeps line-end translation from altering bytes and positions.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return ReadElfSection(in, name, maxSize);
}

std::optional<std::string> ReadElfSection(std::istream& file, std::string_view name,
                                          std::size_t maxSize) {
    ElfFile elf(file);
    const std::optional<SectionTable> table = SectionTable::Open(elf);
    if (!table) {
        return std::nullopt;
    }
    const std::optional<std::string> names = table->Names();
    if (!names) {
        return std::nullopt;
    }
    for (std::uint64_t index = 0; index < table->Count(); ++index) {
        const std::optional<SectionHeader> section = table->Header(index);
        if (!section) {
            return std::nullopt;
        }
        // A section without a readable name compares unequal and is passed over. The first match
        // decides: if Content refuses it, no later section of that name is tried.
        if (NameAt(*names, section->name) == name) {
            return table->Content(*section, maxSize);
        }
    }
    return std::nullopt;
}

} // namespace verilune
