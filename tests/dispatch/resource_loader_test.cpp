// The resource loader on small texts: what each kind of resource declares, the errors it finds
// with their lines, and that a file with an error changes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "ResourceLoader.h"
#include "ScriptingModel.h"
#include "host/Session.h"
#include "host/Strings.h"

namespace {

using host::ScriptingModel;
using testing::HasSubstr;
using testing::StartsWith;

constexpr PluginID kPlugin = 0x118000;
constexpr ClassID kProviderBoss = 0x118010;

// A complete small file; the tests below add to it or change one line of it.
const char* const kSound =
	"resource ClassDescriptionTable (1)\n"                                         // 1
	"{{\n"                                                                         // 2
	"\tClass { 0x118010, 0, { 0x7701, 0x118003, } },\n"                            // 3
	"\tClass { 0x118011, 0x118010, { 0x7703, 0x118004, 0x1004, 0x1004 } },\n"      // 4
	"}};\n"                                                                        // 5
	"resource ErrorStringTable (1000)\n"                                           // 6
	"{{\n"                                                                         // 7
	"\t0x118000 + 1, \"First failed.\",\n"                                         // 8
	"\t0x118002, \"Second failed.\",\n"                                            // 9
	"}};\n"                                                                        // 10
	"resource ScriptElementTable (2)\n"                                            // 11
	"{{\n"                                                                         // 12
	"\tProvider { 0x118010, 50, 59, {\n"                                           // 13
	"\t\tObject { 'base' },\n"                                                     // 14
	"\t\tCollection { 'base', 'kind' },\n"                                         // 15
	"\t\tProperty { 'base', 'pnam', 1 },\n"                                        // 16
	"\t\tProperty { 'kind', 'valu', 3 },\n"                                        // 17
	"\t}},\n"                                                                      // 18
	"\tObject { 'base', \"base thing\", \"base things\", 0xBA420, 0 },\n"          // 19
	"\tObject { 'kind', \"kind thing\", \"kind things\", 0, 'base' },\n"           // 20
	"\tProperty { 'pnam', \"name\", 'TEXT' },\n"                                   // 21
	"\tProperty { 'valu', \"value\", '****' },\n"                                  // 22
	"\tEnum { 'enmt', \"colour\", { 'red ', \"red\", 'blue', \"blue\" } },\n"      // 23
	"}};\n";                                                                       // 24

class ResourceLoaderTest : public testing::Test {
protected:
	void SetUp() override
	{
		host::Session::Get().Reset();
		host::ClearErrorStrings();
		ScriptingModel::Get().Clear();
	}

	// kSound with line `line` (1-based) replaced, or with `extra` inserted before the last line.
	static std::string WithLine(int line, const std::string& replacement)
	{
		std::string text = kSound;
		size_t begin = 0;
		for (int i = 1; i < line; ++i)
			begin = text.find('\n', begin) + 1;
		const size_t end = text.find('\n', begin);
		return text.replace(begin, end - begin, replacement);
	}

	// LoadError expects the load to fail and returns the error text so the caller can match it.
	static std::string LoadError(const std::string& text)
	{
		std::string error;
		EXPECT_FALSE(host::LoadResourceText(text, kPlugin, &error));
		return error;
	}
};

TEST_F(ResourceLoaderTest, ASoundFileDeclaresClassesErrorTextsAndScriptingElements)
{
	std::string error;
	ASSERT_TRUE(host::LoadResourceText(kSound, kPlugin, &error)) << error;

	const host::ClassDescription* provider = host::Session::Get().FindClass(kProviderBoss);
	ASSERT_NE(provider, nil);
	EXPECT_EQ(provider->parent, kInvalidClass);
	// The interface lists are compared in declaration order. A parent field of 0 is stored as
	// kInvalidClass.
	EXPECT_EQ(provider->interfaces, (std::vector<std::pair<PMIID, ImplementationID>>{{0x7701, 0x118003}}));
	const host::ClassDescription* derived = host::Session::Get().FindClass(0x118011);
	ASSERT_NE(derived, nil);
	EXPECT_EQ(derived->parent, kProviderBoss);
	EXPECT_EQ(derived->interfaces, (std::vector<std::pair<PMIID, ImplementationID>>{{0x7703, 0x118004}, {0x1004, 0x1004}}));

	ASSERT_NE(host::FindErrorString(kPlugin, 1000, 0x118001), nil);
	EXPECT_EQ(*host::FindErrorString(kPlugin, 1000, 0x118001), "First failed.");
	EXPECT_EQ(*host::FindErrorString(kPlugin, 1000, 0x118002), "Second failed.");

	const ScriptingModel& model = ScriptingModel::Get();
	const host::ObjectTypeInfo* kind = model.FindObjectTypeByName("kind things");
	ASSERT_NE(kind, nil);
	EXPECT_EQ(kind->type, ScriptID('kind'));
	EXPECT_EQ(kind->name, "kind thing");
	EXPECT_EQ(kind->baseType, ScriptID('base'));
	ASSERT_NE(model.FindObjectTypeOfClass(0xBA420), nil);
	EXPECT_EQ(model.FindObjectTypeOfClass(0xBA420)->type, ScriptID('base'));
	ASSERT_NE(model.FindPropertyByName("value"), nil);
	EXPECT_EQ(model.FindPropertyByName("value")->id, ScriptID('valu'));
	EXPECT_EQ(model.FindPropertyByName("value")->valueType, ScriptID('****'));
	ASSERT_NE(model.FindEnumType('enmt'), nil);
	EXPECT_EQ(model.FindEnumType('enmt')->name, "colour");
	ASSERT_NE(model.FindEnumeratorByName("blue"), nil);
	EXPECT_EQ(model.FindEnumeratorByName("blue")->enumerator, ScriptID('blue'));
	EXPECT_EQ(model.FindEnumeratorByName("blue")->enumType, ScriptID('enmt'));

	// The provider declares pnam and valu on 'base' and 'kind', and only 'base' as an object.
	// 'kind' has base type 'base', so 'kind' also reaches routes declared on 'base'. Access 1
	// reads back as read-only.
	const auto route = model.RouteProperty('kind', 'pnam', 55);
	ASSERT_TRUE(route.has_value());
	EXPECT_EQ(route->providerBoss, kProviderBoss);
	EXPECT_EQ(route->access, host::kAccessReadOnly);
	// Access 3 reads back as read-write. Versions 50 through 59 are served, both ends included, so
	// 60 gets no route.
	EXPECT_EQ(model.RouteProperty('kind', 'valu', 50)->access, host::kAccessReadWrite);
	EXPECT_FALSE(model.RouteProperty('kind', 'valu', 60).has_value());
	EXPECT_EQ(model.RouteCollection('base', 'kind', 59), std::optional<ClassID>(kProviderBoss));
	EXPECT_EQ(model.RouteObject('kind', 50), std::optional<ClassID>(kProviderBoss));
	EXPECT_EQ(model.ProviderBosses(), std::vector<ClassID>{kProviderBoss});
}

// An identical redeclaration is not a contradiction. This holds whether the same file is loaded
// twice or one file repeats an Object, a Property and a Provider entry with the same boss,
// versions and access.
TEST_F(ResourceLoaderTest, RepeatingADeclarationUnchangedIsAccepted)
{
	std::string error;
	ASSERT_TRUE(host::LoadResourceText(kSound, kPlugin, &error)) << error;
	ASSERT_TRUE(host::LoadResourceText(kSound, kPlugin, &error)) << error;
	EXPECT_TRUE(host::LoadResourceText(WithLine(19,
		"\tObject { 'base', \"base thing\", \"base things\", 0xBA420, 0 },"
		"\tObject { 'base', \"base thing\", \"base things\", 0xBA420, 0 },"
		"\tProperty { 'valu', \"value\", '****' },"
		"\tProvider { 0x118010, 50, 59, { Property { 'kind', 'valu', 3 } } },"), kPlugin, &error)) << error;
}

TEST_F(ResourceLoaderTest, ErrorsNameTheLineAndTheFault)
{
	struct Case { int line; const char* replacement; const char* error; };
	const Case cases[] = {
		{1, "resource ClassTable (1)", "line 1: unknown kind of resource 'ClassTable'"},
		{11, "resource ScriptElementTable (2) { Property { 'valu', \"value\", '****' } }; resource X (3)", "line 11: a resource holds exactly one list"},
		{3, "\tClassy { 0x118010, 0, { 0x7701, 0x118003, } },", "line 3: unknown record 'Classy' in a class table"},
		{3, "\tClass { 0x118010, { 0x7701, 0x118003, } },", "line 3: Class needs 3 fields but has 2"},
		{3, "\tClass { 0x118010, 0, { 0x7701 } },", "line 3: interfaces come in pairs"},
		{3, "\tClass { 0x118010, 0, 0x7701 },", "line 3: expected a list"},
		{3, "\t0x118010,", "line 3: expected a record"},
		{9, "\t0x118002, \"Second failed.\", 0x118003,", "line 9: error codes come in pairs"},
		{9, "\t0x118002, 5,", "line 9: expected a string"},
		{9, "\t\"Second failed.\", 0x118002,", "line 9: expected a number"},
		{19, "\tThing { 'base' },", "line 19: unknown record 'Thing' in a scripting element table"},
		{19, "\tObject { 'base', \"base thing\", \"base things\", 0xBA420 },", "line 19: Object needs 5 fields but has 4"},
		{21, "\tProperty { 'pnam', \"name\" },", "line 21: Property needs 3 fields but has 2"},
		{23, "\tEnum { 'enmt', \"colour\", { 'red ', \"red\", 'blue' } },", "line 23: enumerators come in pairs"},
		{23, "\tEnum { 'enmt', \"colour\" },", "line 23: Enum needs 3 fields but has 2"},
		{13, "\tProvider { 0x118010, 50, {", "line 13: Provider needs 4 fields but has 3"},
		{13, "\tProvider { 0x118010, 60, 59, {", "line 13: the provider serves no version (from 60 to 59)"},
		{14, "\t\tMethod { 'base' },", "line 14: unknown record 'Method' in a provider"},
		{15, "\t\tCollection { 'base' },", "line 15: Collection needs 2 fields but has 1"},
		{16, "\t\tProperty { 'base', 'pnam' },", "line 16: Property needs 3 fields but has 2"},
		{16, "\t\tProperty { 'base', 'pnam', 4 },", "line 16: access 4 is none of"},
		{16, "\t\tProperty { 'base', 'pnam', 0 },", "line 16: access 0 is none of"},
		{16, "\t\tProperty { 'base', 'pnac', 1 },", "line 16: undeclared property 'pnac'"},
		{17, "\t\tProperty { 'kinx', 'valu', 3 },", "line 17: undeclared object type 'kinx'"},
		{15, "\t\tCollection { 'base', 'kinx' },", "line 15: undeclared object type 'kinx'"},
		{14, "\t\tObject { 'bass' },", "line 14: undeclared object type 'bass'"},
		{20, "\tObject { 'kind', \"kind thing\", \"kind things\", 0, 'bass' },", "line 20: undeclared object type 'bass'"},
		{13, "\tProvider { 0x118012, 50, 59, {", "line 13: undeclared provider class 0x118012"},
		{8, "\t0x118002, \"Other text.\",", "line 9: the text of error 0x118002 contradicts an earlier declaration"},
		{4, "\tClass { 0x118010, 0, { 0x7701, 0x118004 } },", "line 4: class 0x118010 contradicts an earlier declaration"},
		{20, "\tObject { 'base', \"kind thing\", \"kind things\", 0, 0 },", "line 20: object type 'base' contradicts an earlier declaration"},
		{20, "\tObject { 'kind', \"base thing\", \"kind things\", 0, 'base' },", "line 20: object type 'kind' contradicts"},
		{20, "\tObject { 'kind', \"kind thing\", \"kind things\", 0xBA420, 'base' },", "line 20: object type 'kind' contradicts"},
		{20, "\tObject { 'kind', \"kind thing\", \"kind things\", 0, 'kind' },", "line 20: object type 'kind' contradicts"},
		{22, "\tProperty { 'pnam', \"value\", '****' },", "line 22: property 'pnam' contradicts"},
		{22, "\tProperty { 'valx', \"name\", '****' },", "line 22: property 'valx' contradicts"},
		{23, "\tEnum { 'enmt', \"colour\", { 'red ', \"red\", 'red ', \"blue\" } },", "line 23: enumerator 'red ' contradicts"},
		{18, "\t\tProperty { 'kind', 'valu', 1 },}},", "line 18: the provider of property 'valu' of 'kind' contradicts"},
		{18, "\t}}, Provider { 0x118011, 59, 70, { Object { 'base' } } },", "line 18: the provider of object type 'base' contradicts"},
		{18, "\t}}, Provider { 0x118010, 40, 50, { Collection { 'base', 'kind' } } },", "line 18: the provider of the collection 'kind' of 'base' contradicts"},
		{21, "\tProperty { 'pnam', \"name\", 'TEXT'", "line 22: expected ',' or '}'"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.line << ": " << c.replacement);
		EXPECT_THAT(LoadError(WithLine(c.line, c.replacement)), StartsWith(c.error));
	}
}

TEST_F(ResourceLoaderTest, DeclarationsBeforeTheFileMustAgreeWithIt)
{
	// Declarations made before the load count as earlier declarations. When they agree with the
	// file, the load succeeds.
	ScriptingModel::Get().AddProperty({'pnam', "name", 'TEXT'});
	host::Session::Get().AddClass({kProviderBoss, kInvalidClass, {{0x7701, 0x118003}}});
	host::AddErrorString(kPlugin, 1000, 0x118002, "Second failed.");
	std::string error;
	ASSERT_TRUE(host::LoadResourceText(kSound, kPlugin, &error)) << error;

	// SetUp is called by hand to empty everything again before each variant. A differing earlier
	// declaration is then reported at the line of the file that contradicts it.
	SetUp();
	ScriptingModel::Get().AddProperty({'pnam', "name", 'long'});
	EXPECT_THAT(LoadError(kSound), StartsWith("line 21: property 'pnam' contradicts"));
	SetUp();
	host::Session::Get().AddClass({kProviderBoss, kInvalidClass, {}});
	EXPECT_THAT(LoadError(kSound), StartsWith("line 3: class 0x118010 contradicts"));
	SetUp();
	host::AddErrorString(kPlugin, 1000, 0x118002, "Something else.");
	EXPECT_THAT(LoadError(kSound), StartsWith("line 9: the text of error 0x118002 contradicts"));
	SetUp();
	// An error text filed under another plug-in ID does not conflict with this plug-in's text for
	// the same table and code.
	host::AddErrorString(kPlugin + 1, 1000, 0x118002, "Another plug-in's text.");
	EXPECT_TRUE(host::LoadResourceText(kSound, kPlugin, &error)) << error;
}

TEST_F(ResourceLoaderTest, AFileWithAnErrorChangesNothing)
{
	// The fault is on the last declaration, after everything else was interpreted.
	EXPECT_THAT(LoadError(WithLine(23, "\tEnum { 'enmt', \"colour\", { 'red ', \"red\", 'blue' } },")), StartsWith("line 23:"));
	EXPECT_EQ(host::Session::Get().FindClass(kProviderBoss), nil);
	EXPECT_EQ(host::FindErrorString(kPlugin, 1000, 0x118001), nil);
	const ScriptingModel& model = ScriptingModel::Get();
	EXPECT_EQ(model.FindObjectType('base'), nil);
	EXPECT_EQ(model.FindProperty('valu'), nil);
	EXPECT_TRUE(model.ProviderBosses().empty());
}

void WriteFile(const std::string& path, const std::string& text)
{
	// Binary mode writes the text byte for byte, with no newline translation. An ASSERT failure
	// returns only from this helper.
	std::FILE* file = std::fopen(path.c_str(), "wb");
	ASSERT_NE(file, nil);
	std::fwrite(text.data(), 1, text.size(), file);
	std::fclose(file);
}

TEST_F(ResourceLoaderTest, AFileIsReadWholeAndItsErrorsNameIt)
{
	// testing::TempDir() ends with a path separator, so the name is appended directly.
	const std::string path = testing::TempDir() + "resource_loader_test.rsc";
	WriteFile(path, WithLine(22, "\tProperty { 'valu', \"value\", kAny },"));
	std::string error;
	EXPECT_FALSE(host::LoadResourceFile(path, kPlugin, &error));
	// LoadResourceFile puts the path and ": " before the parser's line-numbered error.
	EXPECT_EQ(error, path + ": line 22: unknown name 'kAny'");
	std::remove(path.c_str());

	// Once the file is removed, the load fails with an error that names the path.
	EXPECT_FALSE(host::LoadResourceFile(path, kPlugin, &error));
	EXPECT_THAT(error, HasSubstr("cannot read the resource file " + path));
}

// The loader keeps the last file's parse for the next start: a file that changed is read as it
// now stands.
TEST_F(ResourceLoaderTest, AFileReadAgainIsReadAsItNowStands)
{
	const std::string path = testing::TempDir() + "resource_loader_test_again.rsc";
	std::string error;
	WriteFile(path, kSound);
	ASSERT_TRUE(host::LoadResourceFile(path, kPlugin, &error)) << error;
	WriteFile(path, WithLine(22, "\tProperty { 'valu', \"value\", kAny },"));
	EXPECT_FALSE(host::LoadResourceFile(path, kPlugin, &error));
	EXPECT_EQ(error, path + ": line 22: unknown name 'kAny'");
	// Emptied as a start empties them, for the declarations of the file as it now stands alone.
	SetUp();
	WriteFile(path, WithLine(23, "\tEnum { 'enmt', \"colour\", { 'red ', \"red\", 'gren', \"green\" } },"));
	EXPECT_TRUE(host::LoadResourceFile(path, kPlugin, &error)) << error;
	// The new enumerator is found and the old one is gone. Only the file's current text was
	// declared.
	ASSERT_NE(ScriptingModel::Get().FindEnumeratorByName("green"), nil);
	EXPECT_EQ(ScriptingModel::Get().FindEnumeratorByName("blue"), nil);
	std::remove(path.c_str());
}

}  // namespace
