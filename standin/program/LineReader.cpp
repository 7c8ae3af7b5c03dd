// Reading parvohost's request lines.
#include "LineReader.h"

#include <cctype>

namespace program {

void Fail(const std::string& reason)
{
	// Each reader below stops a bad line by this throw; ParseRequestLine turns the reason into its
	// error.
	throw Malformed{reason};
}

static bool IsWordChar(char c)
{
	// The cast keeps bytes above 0x7F away from isalnum as negative values; '-' lets
	// "locale-independent" read as one word.
	return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

bool LineReader::AtEnd()
{
	SkipBlanks();
	// A '#' starts a comment that runs to the line's end.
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
	// Putting fPos back also restores the blanks that Word skipped.
	fPos = start;
	return word;
}

ScriptID LineReader::CodeRaw()
{
	// Six characters are needed: a quote, four bytes, a quote.
	if (fLine.size() < fPos + 6 || fLine[fPos] != '\'' || fLine[fPos + 5] != '\'')
		Fail("a four-character code is written as 'abcd'");
	uint32 code = 0;
	for (size_t i = 1; i <= 4; ++i)
		code = (code << 8) | static_cast<unsigned char>(fLine[fPos + i]);
	fPos += 6;
	return ScriptID(code);
}

// Appends code point as UTF-8.
static void AppendUTF8(std::string& text, uint32 code)
{
	// Escape passes at most 0xFFFF, so three bytes suffice; 0xE9 becomes 0xC3 0xA9.
	if (code < 0x80) {
		text += static_cast<char>(code);
	} else if (code < 0x800) {
		text += static_cast<char>(0xC0 | (code >> 6));
		text += static_cast<char>(0x80 | (code & 0x3F));
	} else {
		text += static_cast<char>(0xE0 | (code >> 12));
		text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
		text += static_cast<char>(0x80 | (code & 0x3F));
	}
}

// The character after a backslash, at fPos; the escapes are those the answers write.
void LineReader::Escape(std::string& text)
{
	const char c = PeekRaw();
	++fPos;
	switch (c) {
	case '"':
	case '\\':
		text += c;
		return;
	case 'n':
		text += '\n';
		return;
	case 'r':
		text += '\r';
		return;
	case 't':
		text += '\t';
		return;
	case 'u':
		break;
	// A backslash that ends the line reads as '\0' and fails here.
	default:
		Fail("a string knows the escapes \\\" \\\\ \\n \\r \\t and \\uXXXX");
	}
	const std::string digits = fLine.substr(fPos, 4);
	if (digits.size() != 4 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
		Fail("\\u takes four hexadecimal digits, as \\u001B");
	fPos += 4;
	const uint32 code = static_cast<uint32>(std::stoul(digits, nullptr, 16));
	// NUL is refused here as a raw NUL is in String; 0xD800 to 0xDFFF are surrogate halves, which
	// UTF-8 cannot encode alone.
	if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
		Fail("a string cannot hold \\u" + digits);
	AppendUTF8(text, code);
}

std::string LineReader::String()
{
	std::string text;
	++fPos;
	while (fPos < fLine.size() && fLine[fPos] != '"') {
		const char c = fLine[fPos++];
		if (c == '\0')
			Fail("a string cannot hold a NUL character");
		if (c == '\\')
			Escape(text);
		else
			text += c;
	}
	// The loop also stops at the line's end, where no quote can be taken.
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
	// Nothing is checked here: "+", "." or "1e" come back as they are, for the caller to judge.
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
	// '\r' counts as a blank, so CRLF line endings leave nothing behind.
	while (fPos < fLine.size() && (fLine[fPos] == ' ' || fLine[fPos] == '\t' || fLine[fPos] == '\r'))
		++fPos;
}

}  // namespace program
