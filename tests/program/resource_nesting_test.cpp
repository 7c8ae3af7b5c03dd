// The host's reader of resource files against nesting far deeper than any resource needs: it
// answers an error naming the line, with the stack intact, and reads what a file needs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ResourceFile.h"

namespace {

std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth)
{
	std::string text;
	for (int i = 0; i < depth; ++i)
		text += open;
	text += inner;
	for (int i = 0; i < depth; ++i)
		text += close;
	return text;
}

struct Nesting {
	const char* name;
	std::string text;
	bool reads;
};

void PrintTo(const Nesting& nesting, std::ostream* out)
{
	*out << nesting.name;
}

class ResourceNesting : public ::testing::TestWithParam<Nesting> {};

TEST_P(ResourceNesting, IsReadUpToItsLimitAndRefusedBeyond)
{
	std::vector<host::Resource> resources;
	std::string error;
	const bool read = host::ParseResources(GetParam().text, resources, &error);
	EXPECT_EQ(read, GetParam().reads);
	EXPECT_EQ(error, GetParam().reads ? "" : "line 2: nested deeper than 32 levels");
}

INSTANTIATE_TEST_SUITE_P(Program, ResourceNesting, ::testing::Values(
	Nesting{"Braces", "resource Kind (1)\n" + Nested("{", "", "}", 20000) + ";", false},
	Nesting{"Parentheses", "resource Kind (1)\n{" + Nested("(", "1", ")", 20000) + "};", false},
	Nesting{"IdParentheses", "resource Kind\n" + Nested("(", "1", ")", 20000) + " {};", false},
	Nesting{"BracesAtTheLimit", "resource Kind (1)\n" + Nested("{", "", "}", 32) + ";", true},
	Nesting{"ParenthesesAtTheLimit", "resource Kind (1)\n{" + Nested("(", "1", ")", 31) + "};", true}),
	[](const ::testing::TestParamInfo<Nesting>& info) { return std::string(info.param.name); });

}  // namespace
