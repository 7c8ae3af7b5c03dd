// LineReader: reads one of parvohost's request lines from left to right, for RequestParser.cpp.
// A line that does not read throws Malformed.
#pragma once

#include <string>

#include "ScriptID.h"

namespace program {

// How a line fails to parse; caught in ParseRequestLine.
struct Malformed {
	std::string reason;
};

[[noreturn]] void Fail(const std::string& reason);

// The Peek family skips blanks first; the Raw ones do not, because a path is written without
// blanks and a blank ends it.
class LineReader {
public:
	explicit LineReader(const std::string& line) : fLine(line) {}

	// Whether nothing but blanks or a comment is left.
	bool AtEnd();
	char Peek()
	{
		SkipBlanks();
		return PeekRaw();
	}
	char PeekRaw() const { return fPos < fLine.size() ? fLine[fPos] : '\0'; }
	bool Take(char c)
	{
		SkipBlanks();
		return TakeRaw(c);
	}
	bool TakeRaw(char c);
	size_t Position() const { return fPos; }

	// Letters, digits, '_' and '-' from here on; empty when there are none.
	std::string WordRaw();
	std::string Word()
	{
		SkipBlanks();
		return WordRaw();
	}
	// The word that Word would read, left unread.
	std::string PeekWord();

	// 'abcd', at its first quote.
	ScriptID CodeRaw();
	// "text", at its first quote, with the escapes \" \\ \n \r \t and \uXXXX.
	std::string String();
	// A number's text: a sign, digits, a fraction and an exponent, as far as they go.
	std::string Number();

private:
	void SkipBlanks();
	void Escape(std::string& text);

	const std::string& fLine;
	size_t fPos = 0;
};

}  // namespace program
