// PMString: the host's string. A string may be translatable: Translate replaces its text with
// the host's translation for the current user-interface language (see host/Strings.h in the host
// run time).
#pragma once

#include <string>

#include "PMTypes.h"

class PMString {
public:
	enum TranslateDuringCall { kDontTranslateDuringCall = 0, kTranslateDuringCall = 1 };

	PMString();
	// A translatable string; translated at once when asked to.
	PMString(const char* text, TranslateDuringCall translate = kDontTranslateDuringCall);

	bool16 IsTranslatable() const { return fTranslatable; }
	void SetTranslatable(bool16 translatable) { fTranslatable = translatable; }
	bool16 HasTranslated() const { return fTranslated; }
	// Replaces the text with its translation in the current language (unchanged when the table
	// has none) and marks the string translated. It does so whatever the string's flags say: a
	// string that is not translatable, or already translated, is the caller's to leave alone.
	void Translate();

	// Compares the texts. caseSensitive false compares ASCII letters without case; normalize is
	// accepted for the host's signature and has no effect here (texts are compared as stored).
	bool16 IsEqual(const PMString& other, bool16 caseSensitive = kTrue, bool16 normalize = kFalse) const;

	bool16 IsEmpty() const { return fText.empty(); }
	const std::string& GetUTF8String() const { return fText; }
	bool operator==(const PMString& other) const { return fText == other.fText; }
	bool operator!=(const PMString& other) const { return fText != other.fText; }
	bool operator<(const PMString& other) const { return fText < other.fText; }

private:
	std::string fText;
	bool16 fTranslatable;
	bool16 fTranslated;
};
