// The host's reader of a plug-in's expanded resource file: it turns the text into resources of
// plain items and leaves their meaning to the loader.
//
// The text is a sequence of `resource Kind ( expr ) { items } ;`. An item is a tagged record
// `Name { items }`, a bare list `{ items }`, a string "..." (escapes \" and \\) or an expression:
// decimal or 0x numbers, four-character codes ('pnam' is 0x706E616D), parentheses and binary + and
// -, computed modulo 2^32. Items are separated by commas; a trailing comma is allowed. Braces and
// parentheses nest at most 32 deep.
#pragma once

#include <string>
#include <vector>

#include "PMTypes.h"

namespace host {

struct ResourceItem {
	enum class Kind { kNumber, kString, kList, kRecord };
	Kind kind = Kind::kNumber;
	int line = 0;
	uint32 number = 0;
	std::string text;                // the string, or the record's name
	std::vector<ResourceItem> items; // of a list or record
};

struct Resource {
	std::string kind;
	uint32 id = 0;
	int line = 0;
	std::vector<ResourceItem> items;
};

// false with "line N: ..." in error when the text does not follow the grammar.
bool ParseResources(const std::string& text, std::vector<Resource>& resources, std::string* error);

}  // namespace host
