#include "ElfSection.h"

#include <cstdint>
#include <fstream>

namespace verilune {

namespace {

// Where the fields we need sit, for the two ELF classes.
struct ElfLayout {
    std::size_t headerSize;
    std::size_t shoff, shoffWidth;
    std::size_t shentsize, shnum, shstrndx;
    std::size_t sectionHeaderSize;
    std::size_t nameField, typeField, offsetField, sizeField, linkField, wordWidth;
};

constexpr ElfLayout Elf32{52, 0x20, 4, 0x2E, 0x30, 0x32, 40, 0, 4, 16, 20, 24, 4};
constexpr ElfLayout Elf64{64, 0x28, 8, 0x3A, 0x3C, 0x3E, 64, 0, 4, 24, 32, 40, 8};

constexpr std::uint32_t SectionTypeNoBits = 8;
constexpr std::uint64_t ExtendedIndex = 0xFFFF;
// Real programs have a few dozen sections; a table beyond this is garbage, not a program.
constexpr std::uint64_t MaxSectionHeaderTable = std::uint64_t{1} << 20;
constexpr std::uint64_t MaxNameTable = std::uint64_t{1} << 20;

class ElfFile {
public:
    explicit ElfFile(std::istream& in) : in_(in) {
        if (in_.seekg(0, std::ios::end)) {
            const std::streamoff end = in_.tellg();
            size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        }
    }

    // The bytes [offset, offset + length) when they all lie inside the file.
    std::optional<std::string> Read(std::uint64_t offset, std::uint64_t length) {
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
            const std::size_t byte = bigEndian_ ? at + i : at + width - 1 - i;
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

std::optional<std::string> FindSection(ElfFile& file, std::string_view wanted,
                                       std::size_t maxSize) {
    const std::optional<std::string> ident = file.Read(0, 6);
    if (!ident || ident->compare(0, 4,
                                 "\x7F"
                                 "ELF") != 0) {
        return std::nullopt;
    }
    const char elfClass = (*ident)[4];
    const char byteOrder = (*ident)[5];
    if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2)) {
        return std::nullopt;
    }
    const ElfLayout& layout = elfClass == 1 ? Elf32 : Elf64;
    const FieldReader field(byteOrder == 2);

    const std::optional<std::string> header = file.Read(0, layout.headerSize);
    if (!header) {
        return std::nullopt;
    }
    const std::uint64_t tableOffset = field(*header, layout.shoff, layout.shoffWidth);
    const std::uint64_t entrySize = field(*header, layout.shentsize, 2);
    std::uint64_t count = field(*header, layout.shnum, 2);
    std::uint64_t namesIndex = field(*header, layout.shstrndx, 2);
    if (tableOffset == 0 || entrySize < layout.sectionHeaderSize) {
        return std::nullopt;
    }

    const auto readHeader = [&](std::uint64_t index) -> std::optional<SectionHeader> {
        const std::uint64_t at = index * entrySize;
        const std::optional<std::string> bytes =
            at > UINT64_MAX - tableOffset ? std::nullopt
                                          : file.Read(tableOffset + at, layout.sectionHeaderSize);
        if (!bytes) {
            return std::nullopt;
        }
        return SectionHeader{field(*bytes, layout.nameField, 4), field(*bytes, layout.typeField, 4),
                             field(*bytes, layout.offsetField, layout.wordWidth),
                             field(*bytes, layout.sizeField, layout.wordWidth),
                             field(*bytes, layout.linkField, 4)};
    };

    // Files with many sections keep the true count and name table index in section 0.
    if (count == 0 || namesIndex == ExtendedIndex) {
        const std::optional<SectionHeader> first = readHeader(0);
        if (!first) {
            return std::nullopt;
        }
        count = count == 0 ? first->size : count;
        namesIndex = namesIndex == ExtendedIndex ? first->link : namesIndex;
    }
    if (count == 0 || count > MaxSectionHeaderTable / entrySize || namesIndex >= count) {
        return std::nullopt;
    }

    const std::optional<SectionHeader> namesHeader = readHeader(namesIndex);
    if (!namesHeader || namesHeader->size > MaxNameTable) {
        return std::nullopt;
    }
    const std::optional<std::string> names = file.Read(namesHeader->offset, namesHeader->size);
    if (!names) {
        return std::nullopt;
    }

    for (std::uint64_t index = 0; index < count; ++index) {
        const std::optional<SectionHeader> section = readHeader(index);
        if (!section) {
            return std::nullopt;
        }
        if (section->name >= names->size()) {
            continue;
        }
        const std::size_t nameStart = static_cast<std::size_t>(section->name);
        const std::size_t nameEnd = names->find('\0', nameStart);
        if (nameEnd == std::string::npos ||
            std::string_view(*names).substr(nameStart, nameEnd - nameStart) != wanted) {
            continue;
        }
        if (section->type == SectionTypeNoBits || section->size > maxSize) {
            return std::nullopt;
        }
        return file.Read(section->offset, section->size);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ReadElfSection(const std::string& path, std::string_view name,
                                          std::size_t maxSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return ReadElfSection(in, name, maxSize);
}

std::optional<std::string> ReadElfSection(std::istream& file, std::string_view name,
                                          std::size_t maxSize) {
    ElfFile elf(file);
    return FindSection(elf, name, maxSize);
}

} // namespace verilune
