// The resource file reader on small texts: every construct, and every error with its line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ResourceFile.h"

namespace {

using host::Resource;
using host::ResourceItem;

// Parse expects success. On failure it records the parser's error but still returns what was
// collected, and the callers' size assertions then stop the test.
std::vector<Resource> Parse(const std::string& text)
{
	std::vector<Resource> resources;
	std::string error;
	EXPECT_TRUE(host::ParseResources(text, resources, &error)) << error;
	return resources;
}

TEST(ResourceFileTest, ReadsRecordsListsStringsAndExpressionsWithTheirLines)
{
	// The text covers these cases: a record with a nested list and trailing commas, a string with
	// escaped quotes and an escaped backslash, an empty list, a four-character code, and a
	// resource id written as a sum. Lines count from 1 and advance at each newline.
	const std::vector<Resource> resources = Parse(
		"resource Table (7)\n"
		"{\n"
		"\tRecord { 1, \"say \\\"hi\\\" \\\\ there\", { 2, 0x1F, }, },\n"
		"\t{},\n"
		"\t'pnam'\n"
		"};\n"
		"resource Other (0x10 + 2) { };\n");
	ASSERT_EQ(resources.size(), 2u);
	const Resource& table = resources[0];
	EXPECT_EQ(table.kind, "Table");
	EXPECT_EQ(table.id, 7u);
	EXPECT_EQ(table.line, 1);
	ASSERT_EQ(table.items.size(), 3u);

	const ResourceItem& record = table.items[0];
	EXPECT_EQ(record.kind, ResourceItem::Kind::kRecord);
	EXPECT_EQ(record.text, "Record");
	EXPECT_EQ(record.line, 3);
	ASSERT_EQ(record.items.size(), 3u);
	EXPECT_EQ(record.items[0].kind, ResourceItem::Kind::kNumber);
	EXPECT_EQ(record.items[0].number, 1u);
	EXPECT_EQ(record.items[1].kind, ResourceItem::Kind::kString);
	EXPECT_EQ(record.items[1].text, "say \"hi\" \\ there");
	EXPECT_EQ(record.items[2].kind, ResourceItem::Kind::kList);
	ASSERT_EQ(record.items[2].items.size(), 2u);
	EXPECT_EQ(record.items[2].items[1].number, 0x1Fu);

	EXPECT_EQ(table.items[1].kind, ResourceItem::Kind::kList);
	EXPECT_TRUE(table.items[1].items.empty());
	EXPECT_EQ(table.items[1].line, 4);
	// A four-character code is read as a 32-bit number with its first character in the highest
	// byte.
	EXPECT_EQ(table.items[2].number, 0x706E616Du);
	EXPECT_EQ(table.items[2].line, 5);

	EXPECT_EQ(resources[1].kind, "Other");
	// The id expression 0x10 + 2 is evaluated to 0x12.
	EXPECT_EQ(resources[1].id, 0x12u);
	EXPECT_EQ(resources[1].line, 7);
	EXPECT_TRUE(resources[1].items.empty());
}

TEST(ResourceFileTest, ComputesSumsAndFourCharacterCodes)
{
	struct Case { const char* expression; uint32 value; };
	// Subtraction groups left to right, so 10 - 2 - 3 is 5, and parentheses regroup it. Sums wrap
	// modulo 2^32, so 0 - 1 gives 0xFFFFFFFF and 0xFFFFFFFF + 2 gives 1. A code can be added to
	// like any number, so 'ID  ' + 1 raises its last byte. The hex prefix and digits may be either
	// case.
	const Case cases[] = {
		{"0x00118000 + 0x0B", 0x11800B},
		{"60 - 1", 59},
		{"10 - 2 - 3", 5},
		{"10 - (2 - 3)", 11},
		{"((4))", 4},
		{"0 - 1", 0xFFFFFFFF},
		{"0xFFFFFFFF + 2", 1},
		{"4294967295", 0xFFFFFFFF},
		{"'pnam'", 0x706E616D},
		{"'obj '", 0x6F626A20},
		{"'****'", 0x2A2A2A2A},
		{"'ID  ' + 1", 0x49442021},
		{"0XaBc", 0xABC},
		{"0", 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.expression);
		const std::vector<Resource> resources = Parse(std::string("resource K (1) { ") + c.expression + " };");
		ASSERT_EQ(resources.size(), 1u);
		ASSERT_EQ(resources[0].items.size(), 1u);
		EXPECT_EQ(resources[0].items[0].number, c.value);
	}
}

TEST(ResourceFileTest, AnEmptyTextHoldsNoResource)
{
	// Text holding only whitespace parses successfully into no resources.
	EXPECT_TRUE(Parse(" \n\t\n").empty());
}

TEST(ResourceFileTest, ErrorsNameTheLineAndTheFault)
{
	struct Case { const char* text; const char* error; };
	const Case cases[] = {
		{"resource K (1)\n{\n\tkUnexpandedID,\n};", "line 3: unknown name 'kUnexpandedID'"},
		{"resource K (1) {\n'abc' };", "line 2: a four-character code needs exactly four characters"},
		{"resource K (1) {\n\n'abcde' };", "line 3: a four-character code needs exactly four characters"},
		{"resource K (1) { 'ab\ncd' };", "line 1: a four-character code needs exactly four characters"},
		{"resource K (1) {\n\"open\n\" };", "line 2: unterminated string"},
		{"resource K (1) { \"open", "line 1: unterminated string"},
		{"resource K (1) {\n\"a\\nb\" };", "line 2: unknown escape"},
		{"resource K (1) {\n1\n2 };", "line 3: expected ',' or '}' but found '2'"},
		{"resource K (1) { 1, };\nresource L (2) { }", "line 2: expected ';' but found 'end of file'"},
		{"resource K (1) { 1,", "line 1: expected a value but found 'end of file'"},
		{"resource K (1) {\n1", "line 2: expected ',' or '}' but found 'end of file'"},
		{"\nresorce K (1) { };", "line 2: expected 'resource' but found 'resorce'"},
		{"resource (1) { };", "line 1: expected the kind of resource"},
		{"resource K 1 { };", "line 1: expected '(' but found '1'"},
		{"resource K (1 { };", "line 1: expected ')' but found '{'"},
		{"resource K (1) {\n12ab };", "line 2: bad number '12ab'"},
		{"resource K (1) {\n0x };", "line 2: bad number '0x'"},
		{"resource K (1) {\n0x100000000 };", "line 2: number '0x100000000' does not fit in 32 bits"},
		{"resource K (1) {\n4294967296 };", "line 2: number '4294967296' does not fit in 32 bits"},
		{"resource K (1) {\n1 * 2 };", "line 2: unexpected character '*'"},
		{"#include \"x.h\"", "line 1: unexpected character '#'"},
		{"resource K (1) {\n1 + };", "line 2: expected a value but found '}'"},
		{"resource K (1) {\n(1 + 2 };", "line 2: expected ')' but found '}'"},
		{"resource K (1) { Record {\n\"a\"\n\"b\" } };", "line 3: expected ',' or '}' but found 'b'"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		std::vector<Resource> resources;
		std::string error;
		EXPECT_FALSE(host::ParseResources(c.text, resources, &error));
		// StartsWith allows the message to carry more text after the fault.
		EXPECT_THAT(error, testing::StartsWith(c.error));
	}
}

}  // namespace
