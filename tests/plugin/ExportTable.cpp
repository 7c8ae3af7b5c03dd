// Exported names of an ELF64 shared object (defined global or weak symbols of .dynsym) or of a
// PE32+ DLL (the names of its export directory).
#include "ExportTable.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using Bytes = std::vector<unsigned char>;

// Copies sizeof(T) bytes with memcpy, so offset needs no alignment. The bounds check subtracts
// instead of adding so that a huge offset cannot overflow. On failure value keeps its prior
// contents.
template <class T>
bool ReadAt(const Bytes& file, uint64_t offset, T* value)
{
	if (offset > file.size() || file.size() - offset < sizeof(T))
		return false;
	std::memcpy(value, file.data() + offset, sizeof(T));
	return true;
}

// Collects bytes up to a NUL or the end of the file. An offset past the end gives an empty string.
std::string StringAt(const Bytes& file, uint64_t offset)
{
	std::string text;
	for (uint64_t i = offset; i < file.size() && file[i] != 0; ++i)
		text.push_back(static_cast<char>(file[i]));
	return text;
}

std::vector<std::string> ElfExports(const Bytes& file, std::string* error)
{
	uint64_t sectionTable = 0;
	uint16_t sectionSize = 0, sectionCount = 0;
	// In an ELF64 header these are the offset of the section header table, the size of one entry
	// and the entry count.
	if (!ReadAt(file, 0x28, &sectionTable) || !ReadAt(file, 0x3A, &sectionSize) || !ReadAt(file, 0x3C, &sectionCount)) {
		*error = "truncated ELF header";
		return {};
	}
	const uint32_t kDynSym = 11;
	for (uint16_t i = 0; i < sectionCount; ++i) {
		// Offset of section i's header. For example, a table at 0x1000 with 64-byte entries puts
		// section 3 at 0x10C0.
		const uint64_t header = sectionTable + uint64_t(i) * sectionSize;
		uint32_t type = 0, link = 0;
		uint64_t offset = 0, size = 0, entrySize = 0;
		// Sections whose header cannot be read, or that are not the dynamic symbol table, are
		// skipped. The first dynamic symbol table found decides the result.
		if (!ReadAt(file, header + 4, &type) || type != kDynSym)
			continue;
		// The section header's file offset, size, link and entry size, at their ELF64 positions.
		ReadAt(file, header + 0x18, &offset);
		ReadAt(file, header + 0x20, &size);
		ReadAt(file, header + 0x28, &link);
		ReadAt(file, header + 0x38, &entrySize);
		uint64_t strings = 0;
		// link indexes the string table section. That section's file offset is the base that each
		// symbol's name offset is added to.
		ReadAt(file, sectionTable + uint64_t(link) * sectionSize + 0x18, &strings);
		std::vector<std::string> names;
		// An entry size of 0 stops the loop before it starts, since the step could never advance.
		// For example, offset 0x300, size 0x48 and entry size 0x18 visit 0x300, 0x318 and 0x330.
		for (uint64_t entry = offset; entrySize != 0 && entry + entrySize <= offset + size; entry += entrySize) {
			uint32_t name = 0;
			unsigned char info = 0;
			uint16_t sectionIndex = 0;
			// Name offset, info byte and section index, at their positions in an ELF64 symbol.
			ReadAt(file, entry, &name);
			ReadAt(file, entry + 4, &info);
			ReadAt(file, entry + 6, &sectionIndex);
			const int binding = info >> 4;  // 1 global, 2 weak
			// Section index 0 marks an undefined symbol, which the module imports, so it is left
			// out. Local symbols are left out by their binding.
			if (sectionIndex != 0 && (binding == 1 || binding == 2))
				names.push_back(StringAt(file, strings + name));
		}
		return names;
	}
	*error = "no dynamic symbol table";
	return {};
}

std::vector<std::string> PeExports(const Bytes& file, std::string* error)
{
	uint32_t peHeader = 0, signature = 0;
	uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
	// Offset 0x3C of the DOS header holds the offset of the PE header, which must begin with the
	// PE signature.
	if (!ReadAt(file, 0x3C, &peHeader) || !ReadAt(file, peHeader, &signature) || signature != 0x4550) {
		*error = "not a PE file";
		return {};
	}
	// The COFF header follows the 4-byte signature. Its section count is at +2 and the optional
	// header size at +16, and the optional header begins after its 20 bytes.
	const uint64_t coff = peHeader + 4;
	ReadAt(file, coff + 2, &sectionCount);
	ReadAt(file, coff + 16, &optionalSize);
	const uint64_t optional = coff + 20;
	if (!ReadAt(file, optional, &magic) || magic != 0x20B) {
		*error = "not a PE32+ file";
		return {};
	}
	uint32_t exportRva = 0;
	// In a PE32+ optional header the export table's data directory RVA is at offset 112.
	ReadAt(file, optional + 112, &exportRva);
	// The section table starts right after the optional header, at the size the COFF header
	// declares.
	const uint64_t sections = optional + optionalSize;
	// Maps an RVA to a file offset through the section whose virtual range contains it. For
	// example, RVA 0x2010 in a section at 0x2000 with raw offset 0x800 maps to 0x810. It answers
	// UINT64_MAX when no section contains the RVA.
	auto toOffset = [&](uint32_t rva) -> uint64_t {
		for (uint16_t i = 0; i < sectionCount; ++i) {
			uint32_t virtualSize = 0, virtualAddress = 0, rawOffset = 0;
			ReadAt(file, sections + i * 40u + 8, &virtualSize);
			ReadAt(file, sections + i * 40u + 12, &virtualAddress);
			ReadAt(file, sections + i * 40u + 20, &rawOffset);
			if (rva >= virtualAddress && rva < virtualAddress + virtualSize)
				return uint64_t(rva - virtualAddress) + rawOffset;
		}
		return UINT64_MAX;
	};
	// Without an export directory the list is empty and error is left as it was.
	if (exportRva == 0)
		return {};
	const uint64_t directory = toOffset(exportRva);
	uint32_t nameCount = 0, namesRva = 0, functionCount = 0;
	// The export directory holds the function count at 20, the name count at 24 and the RVA of the
	// name pointer table at 32.
	if (!ReadAt(file, directory + 20, &functionCount) || !ReadAt(file, directory + 24, &nameCount) || !ReadAt(file, directory + 32, &namesRva)) {
		*error = "truncated export directory";
		return {};
	}
	std::vector<std::string> names;
	for (uint32_t i = 0; i < nameCount; ++i) {
		uint32_t nameRva = 0;
		// The name pointer table is an array of 4-byte RVAs, each pointing to a NUL-terminated
		// name.
		ReadAt(file, toOffset(namesRva) + 4u * i, &nameRva);
		names.push_back(StringAt(file, toOffset(nameRva)));
	}
	// An export by ordinal alone has no name: count it as an unnamed export.
	for (uint32_t i = nameCount; i < functionCount; ++i)
		names.push_back("<ordinal>");
	return names;
}

}  // namespace

std::vector<std::string> ReadExportedNames(const std::string& path, std::string* error)
{
	std::ifstream in(path, std::ios::binary);
	// Reads the whole file. A file that cannot be opened gives no bytes and falls through to the
	// error.
	const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// The format is chosen by the file's leading magic bytes: the ELF magic or the MZ of a DOS
	// header.
	if (file.size() >= 4 && std::memcmp(file.data(), "\x7F" "ELF", 4) == 0)
		return ElfExports(file, error);
	if (file.size() >= 2 && file[0] == 'M' && file[1] == 'Z')
		return PeExports(file, error);
	*error = "cannot read " + path;
	return {};
}
