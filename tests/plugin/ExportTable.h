// Reads the names a module exports, from its file: the dynamic symbol table of an ELF shared
// object, or the export directory of a PE DLL.
#pragma once

#include <string>
#include <vector>

// The exported names, or an empty list with *error set.
std::vector<std::string> ReadExportedNames(const std::string& path, std::string* error);
