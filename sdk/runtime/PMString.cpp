// PMString: the host's string and its translation through the host's translation table.
#include "PMString.h"

#include <algorithm>
#include <cctype>

#include "host/Strings.h"
#include "host/Testing.h"

PMString::PMString() : fTranslatable(kTrue), fTranslated(kFalse) {}

PMString::PMString(const char* text, TranslateDuringCall translate)
	: fText(text != nil ? text : ""), fTranslatable(kTrue), fTranslated(kFalse)
{
	if (translate == kTranslateDuringCall)
		Translate();
}

void PMString::Translate()
{
	// As the host's: it translates whatever it is given. Whether a string is to be translated at
	// all, and not a second time, is the caller's to ask (IsTranslatable, HasTranslated).
	fText = host::Translate(fText);
	fTranslated = kTrue;
}

bool16 PMString::IsEqual(const PMString& other, bool16 caseSensitive, bool16 normalize) const
{
	// Logged because normalize has no effect here: the log is where a wrong flag shows.
	host::calllog::Record("PMString::IsEqual(\"" + other.fText + "\", " + std::to_string(caseSensitive) + ", " +
		std::to_string(normalize) + ")");
	if (caseSensitive)
		return fText == other.fText ? kTrue : kFalse;
	auto sameLetter = [](char a, char b) {
		return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
	};
	bool equal = fText.size() == other.fText.size() &&
		std::equal(fText.begin(), fText.end(), other.fText.begin(), sameLetter);
	return equal ? kTrue : kFalse;
}
