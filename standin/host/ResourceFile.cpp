// The resource file reader: a tokeniser that counts lines, and a recursive-descent parser over
// its tokens.
#include "ResourceFile.h"

#include <cctype>
#include <stdexcept>

namespace host {

namespace {

struct Token {
	enum class Kind { kName, kNumber, kString, kPunctuation, kEnd };
	Kind kind;
	int line;
	std::string text;  // a name, a string's contents, or the punctuation character
	// The value of a kNumber token, whether written as digits or as a four-character code; 0 for
	// the other kinds.
	uint32 number;
};

// Carries the first error out of the recursion; ParseResources turns it into its answer.
struct ParseError : std::runtime_error {
	ParseError(int line, const std::string& message)
		: std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

bool IsNameCharacter(char c)
{
	// Cast to unsigned char because the <cctype> functions take values in that range. Digits and
	// letters scan alike, so "0x1F" or "12ab" becomes a single token.
	return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

uint32 NumberOf(const std::string& spelling, int line)
{
	// "0x" alone is too short to count as hex and then fails on its 'x' as a decimal digit; "0x1F"
	// is read in base 16 from index 2.
	const bool hex = spelling.size() > 2 && spelling[0] == '0' && (spelling[1] == 'x' || spelling[1] == 'X');
	const size_t start = hex ? 2 : 0;
	const uint64_t base = hex ? 16 : 10;
	uint64_t value = 0;
	for (size_t i = start; i < spelling.size(); ++i) {
		const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(spelling[i])));
		const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
		const bool hexLetter = hex && c >= 'a' && c <= 'f';
		if (!digit && !hexLetter)
			throw ParseError(line, "bad number '" + spelling + "'");
		// Traced for "0x1F": 0*16+1 = 1, then 1*16+15 = 31.
		value = value * base + static_cast<uint64_t>(digit ? c - '0' : c - 'a' + 10);
		// Checked after each digit, and the 64-bit sum is at most 0xFFFFFFFF*16+15 before the
		// check, so the test cannot wrap; "4294967296" is refused.
		if (value > 0xFFFFFFFFu)
			throw ParseError(line, "number '" + spelling + "' does not fit in 32 bits");
	}
	return static_cast<uint32>(value);
}

class Tokeniser {
public:
	explicit Tokeniser(const std::string& text) : fText(text) {}

	// Tokenises the whole text first; any error throws, so the parser only ever gets a complete
	// list that ends in kEnd.
	std::vector<Token> Run()
	{
		std::vector<Token> tokens;
		for (;;) {
			SkipSpace();
			if (fPos == fText.size())
				break;
			tokens.push_back(Next());
		}
		// Always appended last; its text "end of file" is what the parser's messages show when the
		// input stops early.
		tokens.push_back(Token{Token::Kind::kEnd, fLine, "end of file", 0});
		return tokens;
	}

private:
	void SkipSpace()
	{
		while (fPos < fText.size() && std::isspace(static_cast<unsigned char>(fText[fPos])) != 0) {
			if (fText[fPos] == '\n')
				++fLine;
			++fPos;
		}
	}

	Token Next()
	{
		// fPos is below the size here, because Run calls Next only after SkipSpace left text to
		// read.
		const char c = fText[fPos];
		if (c == '"')
			return String();
		if (c == '\'')
			return Code();
		if (IsNameCharacter(c)) {
			const size_t start = fPos;
			while (fPos < fText.size() && IsNameCharacter(fText[fPos]))
				++fPos;
			std::string spelling = fText.substr(start, fPos - start);
			// A token that starts with a digit is a number and must be valid as a whole, so "12ab"
			// is an error, not a name.
			if (std::isdigit(static_cast<unsigned char>(c)) != 0)
				return Token{Token::Kind::kNumber, fLine, spelling, NumberOf(spelling, fLine)};
			return Token{Token::Kind::kName, fLine, spelling, 0};
		}
		// Only these eight characters are punctuation; any other, such as ':' or '=', stops the
		// tokeniser.
		if (std::string("(){},;+-").find(c) == std::string::npos)
			throw ParseError(fLine, std::string("unexpected character '") + c + "'");
		++fPos;
		return Token{Token::Kind::kPunctuation, fLine, std::string(1, c), 0};
	}

	Token String()
	{
		// The line of the opening quote is kept, so errors name the line where the string began.
		const int line = fLine;
		std::string contents;
		for (++fPos; fPos < fText.size() && fText[fPos] != '"'; ++fPos) {
			char c = fText[fPos];
			// Strings may not span lines: a newline ends the loop, and the check below reports the
			// string unterminated.
			if (c == '\n')
				break;
			if (c == '\\') {
				// A backslash as the very last character reads as '\0', which then fails the
				// escape test.
				c = fPos + 1 < fText.size() ? fText[++fPos] : '\0';
				if (c != '"' && c != '\\')
					throw ParseError(line, "unknown escape in a string");
			}
			contents += c;
		}
		if (fPos == fText.size() || fText[fPos] != '"')
			throw ParseError(line, "unterminated string");
		++fPos;
		return Token{Token::Kind::kString, line, contents, 0};
	}

	// The first character goes to the high byte, as the host's four-character codes have it.
	Token Code()
	{
		// Takes everything up to the next quote, so 'abc' or 'abcde' is refused, as is a code with
		// a newline before its closing quote.
		const size_t close = fText.find('\'', fPos + 1);
		const std::string code = close == std::string::npos ? "" : fText.substr(fPos + 1, close - fPos - 1);
		if (close == std::string::npos || code.size() != 4 || code.find('\n') != std::string::npos)
			throw ParseError(fLine, "a four-character code needs exactly four characters between quotes");
		fPos = close + 1;
		uint32 value = 0;
		for (char c : code)
			value = (value << 8) | static_cast<unsigned char>(c);
		return Token{Token::Kind::kNumber, fLine, "'" + code + "'", value};
	}

	// A reference to the caller's text, which must outlive the Tokeniser; in ParseResources both
	// live only for one full expression.
	const std::string& fText;
	size_t fPos = 0;
	int fLine = 1;
};

class Parser {
public:
	explicit Parser(std::vector<Token> tokens) : fTokens(std::move(tokens)) {}

	std::vector<Resource> Run()
	{
		std::vector<Resource> resources;
		while (Peek().kind != Token::Kind::kEnd)
			resources.push_back(ParseResource());
		return resources;
	}

private:
	const Token& Peek() const { return fTokens[fPos]; }
	// Never moves past the final kEnd token, so Take at the end keeps returning kEnd and Peek
	// never reads past the vector.
	const Token& Take() { return fTokens[fPos < fTokens.size() - 1 ? fPos++ : fPos]; }

	bool IsPunctuation(const char* text) const
	{
		return Peek().kind == Token::Kind::kPunctuation && Peek().text == text;
	}

	void Expect(const char* text)
	{
		if (!IsPunctuation(text))
			throw ParseError(Peek().line, std::string("expected '") + text + "' but found '" + Peek().text + "'");
		Take();
	}

	Resource ParseResource()
	{
		Resource resource;
		// The line of the 'resource' word, which the loader quotes in its errors about the whole
		// resource.
		resource.line = Peek().line;
		if (Peek().kind != Token::Kind::kName || Peek().text != "resource")
			throw ParseError(Peek().line, "expected 'resource' but found '" + Peek().text + "'");
		Take();
		if (Peek().kind != Token::Kind::kName)
			throw ParseError(Peek().line, "expected the kind of resource");
		resource.kind = Take().text;
		Expect("(");
		resource.id = ParseExpression();
		Expect(")");
		resource.items = ParseBraced();
		Expect(";");
		return resource;
	}

	// Braces and parentheses nest no deeper than a resource file needs, so that the recursion
	// stays well within the stack whatever the file holds.
	static constexpr int kMaxDepth = 32;

	// Counts one level of nesting for as long as it lives.
	class Nested {
	public:
		explicit Nested(Parser& parser) : fParser(parser)
		{
			// Counted before the opening brace or parenthesis is taken, so a 33rd level is refused
			// at that token's line; the destructor undoes the count even while an error unwinds.
			if (++fParser.fDepth > kMaxDepth)
				throw ParseError(parser.Peek().line, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
		}
		~Nested() { --fParser.fDepth; }

	private:
		Parser& fParser;
	};

	std::vector<ResourceItem> ParseBraced()
	{
		const Nested nested(*this);
		Expect("{");
		std::vector<ResourceItem> items;
		// After each item a ',' or '}' must follow; a ',' just before '}' ends the loop at the
		// next check, which allows a trailing comma, and "{}" gives no items. Input that ends
		// inside the braces fails in ParseTerm with "end of file".
		while (!IsPunctuation("}")) {
			items.push_back(ParseItem());
			if (IsPunctuation("}"))
				break;
			if (!IsPunctuation(","))
				throw ParseError(Peek().line, "expected ',' or '}' but found '" + Peek().text + "'");
			Take();
		}
		// Takes the closing '}' that ended the loop.
		Take();
		return items;
	}

	ResourceItem ParseItem()
	{
		ResourceItem item;
		item.line = Peek().line;
		if (Peek().kind == Token::Kind::kString) {
			item.kind = ResourceItem::Kind::kString;
			item.text = Take().text;
			return item;
		}
		if (IsPunctuation("{")) {
			item.kind = ResourceItem::Kind::kList;
			item.items = ParseBraced();
			return item;
		}
		// A name followed by '{' starts a record. The next token always exists, since kEnd is last
		// and a name is not kEnd. Any other name falls through to ParseTerm, which refuses it as
		// unknown.
		if (Peek().kind == Token::Kind::kName && fTokens[fPos + 1].kind == Token::Kind::kPunctuation
			&& fTokens[fPos + 1].text == "{") {
			item.kind = ResourceItem::Kind::kRecord;
			item.text = Take().text;
			item.items = ParseBraced();
			return item;
		}
		item.number = ParseExpression();
		return item;
	}

	uint32 ParseExpression()
	{
		uint32 value = ParseTerm();
		while (IsPunctuation("+") || IsPunctuation("-")) {
			const bool add = Take().text == "+";
			const uint32 term = ParseTerm();
			// uint32 arithmetic wraps, giving the modulo-2^32 result: 1 - 2 is 0xFFFFFFFF. Terms
			// combine left to right, so 5 - 2 - 1 is 2.
			value = add ? value + term : value - term;
		}
		return value;
	}

	uint32 ParseTerm()
	{
		const Token& token = Peek();
		if (token.kind == Token::Kind::kNumber)
			return Take().number;
		if (token.kind == Token::Kind::kName)
			throw ParseError(token.line, "unknown name '" + token.text + "'");
		if (!IsPunctuation("("))
			throw ParseError(token.line, "expected a value but found '" + token.text + "'");
		// A parenthesised expression counts as one level of nesting, just like braces.
		const Nested nested(*this);
		Take();
		const uint32 value = ParseExpression();
		Expect(")");
		return value;
	}

	std::vector<Token> fTokens;
	size_t fPos = 0;
	int fDepth = 0;
};

}  // namespace

bool ParseResources(const std::string& text, std::vector<Resource>& resources, std::string* error)
{
	try {
		// The caller's vector is assigned only after both stages succeed, so a failed parse leaves
		// it as it was.
		resources = Parser(Tokeniser(text).Run()).Run();
		return true;
	} catch (const ParseError& failure) {
		// Only ParseError is caught; other exceptions, such as a failed allocation, reach the
		// caller.
		if (error != nil)
			*error = failure.what();
		return false;
	}
}

}  // namespace host
