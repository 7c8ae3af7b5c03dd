// PMString: the host's string and its translation through the host's translation table.
#include "PMString.h"

#include <algorithm>
#include <cctype>

#include "host/Strings.h"

PMString::PMString() : fTranslatable(kTrue), fTranslated(kFalse) {}

PMString::PMString(const char* text, TranslateDuringCall translate)
	: fText(text != nil ? text : ""), fTranslatable(kTrue), fTranslated(kFalse)
{
	if (translate == kTranslateDuringCall)
		Translate();
}

void PMString::Translate()
{
	// A translated text is no key of the table any more: translating it again would be wrong.
	if (!fTranslatable || fTranslated)
		return;
	fText = host::Translate(fText);
	fTranslated = kTrue;
}

bool16 PMString::IsEqual(const PMString& other, bool16 caseSensitive, bool16) const
{
	if (caseSensitive)
		return fText == other.fText ? kTrue : kFalse;
	auto sameLetter = [](char a, char b) {
		return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
	};
	bool equal = fText.size() == other.fText.size() &&
		std::equal(fText.begin(), fText.end(), other.fText.begin(), sameLetter);
	return equal ? kTrue : kFalse;
}
