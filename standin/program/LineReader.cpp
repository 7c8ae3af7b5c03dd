// Reading parvohost's request lines.
#include "LineReader.h"

#include <cctype>

namespace program {

void Fail(const std::string& reason)
{
	throw Malformed{reason};
}

static bool IsWordChar(char c)
{
	return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

bool LineReader::AtEnd()
{
	SkipBlanks();
	return fPos == fLine.size() || fLine[fPos] == '#';
}

bool LineReader::TakeRaw(char c)
{
	if (PeekRaw() != c)
		return false;
	++fPos;
	return true;
}

std::string LineReader::WordRaw()
{
	const size_t start = fPos;
	while (fPos < fLine.size() && IsWordChar(fLine[fPos]))
		++fPos;
	return fLine.substr(start, fPos - start);
}

std::string LineReader::PeekWord()
{
	const size_t start = fPos;
	std::string word = Word();
	fPos = start;
	return word;
}

ScriptID LineReader::CodeRaw()
{
	if (fLine.size() < fPos + 6 || fLine[fPos] != '\'' || fLine[fPos + 5] != '\'')
		Fail("a four-character code is written as 'abcd'");
	uint32 code = 0;
	for (size_t i = 1; i <= 4; ++i)
		code = (code << 8) | static_cast<unsigned char>(fLine[fPos + i]);
	fPos += 6;
	return ScriptID(code);
}

std::string LineReader::String()
{
	std::string text;
	++fPos;
	while (fPos < fLine.size() && fLine[fPos] != '"') {
		if (fLine[fPos] == '\\' && fPos + 1 < fLine.size())
			++fPos;
		text += fLine[fPos++];
	}
	if (!TakeRaw('"'))
		Fail("a string without its closing \"");
	return text;
}

std::string LineReader::Number()
{
	SkipBlanks();
	const size_t start = fPos;
	auto digits = [this] {
		while (std::isdigit(static_cast<unsigned char>(PeekRaw())))
			++fPos;
	};
	if (!TakeRaw('-'))
		TakeRaw('+');
	digits();
	if (TakeRaw('.'))
		digits();
	if (TakeRaw('e') || TakeRaw('E')) {
		if (!TakeRaw('-'))
			TakeRaw('+');
		digits();
	}
	return fLine.substr(start, fPos - start);
}

void LineReader::SkipBlanks()
{
	while (fPos < fLine.size() && (fLine[fPos] == ' ' || fLine[fPos] == '\t' || fLine[fPos] == '\r'))
		++fPos;
}

}  // namespace program
