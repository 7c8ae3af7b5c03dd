// JsonTree: reads the JSON text of a workspace file into a tree that holds what the text says: its
// keys once each, in the order written, and its whole numbers as whole numbers.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace program {

// Keys keep their order: a rule's items are listed in the order they are written.
using Json = nlohmann::ordered_json;

// Reads text into root, in time proportional to its length. False with the place and the reason
// in error: "line L, column C: not JSON: ..." for what is not JSON, or a JSON path and what is
// wrong there for a key written twice in one object or a whole number beyond 64 bits (which the
// library would keep once, or read as a real).
bool ReadJsonTree(const std::string& text, Json& root, std::string& error);

// A message of the JSON library without its tag ("[json.exception.type_error.302] ") and its own
// place.
std::string JsonLibraryText(const std::string& message);

}  // namespace program
