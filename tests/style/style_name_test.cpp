// The name of a style: what a script reads, by the default-name rule, in two host languages, and
// that a written name is stored as the script wrote it.
#include <gmock/gmock.h>

#include "StyleProviderTest.h"
#include "host/Strings.h"

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

namespace {

// How a style's name is stored: not translatable, translatable, or translatable and translated
// already (so that the host's Translate, which asks no flag, would translate it once more).
enum class NameKind { kPlain, kTranslatable, kTranslated };

struct NameCase {
	const char* what;
	const char* language;
	const char* stored;
	NameKind kind;
	bool localeIndependent;  // the request-context test
	const char* expected;
};

// The host translates "[Default]" to "[Standard]" in German, "Body" to "Fliesstext" and
// "Normal" to "[Standard]".
const NameCase kNameCases[] = {
	{"the stored key", "en", "[Default]", NameKind::kTranslatable, true, "[Default]"},
	{"the stored key in German", "de", "[Default]", NameKind::kTranslatable, true, "[Default]"},
	{"a plain name equal to the translated key", "de", "[Standard]", NameKind::kPlain, true, "[Default]"},
	{"a plain name equal to the key", "en", "[Default]", NameKind::kPlain, true, "[Default]"},
	{"another language's translation of the key", "en", "[Standard]", NameKind::kPlain, true, "[Standard]"},
	{"the translated key differing in case", "de", "[standard]", NameKind::kPlain, true, "[standard]"},
	{"a translatable name, never its translation", "de", "Body", NameKind::kTranslatable, true, "Body"},
	{"a translatable name whose translation is the translated key", "de", "Normal", NameKind::kTranslatable, true, "[Default]"},
	{"a plain name whose translation would be the translated key", "de", "Normal", NameKind::kPlain, true, "Normal"},
	{"a translated name whose translation would be the translated key", "de", "Normal", NameKind::kTranslated, true, "Normal"},
	{"a plain name", "de", "Body", NameKind::kPlain, true, "Body"},
	{"test off: the translated key as stored", "de", "[Standard]", NameKind::kPlain, false, "[Standard]"},
	{"test off: a translatable name as stored", "de", "Body", NameKind::kTranslatable, false, "Body"},
};

class StyleNameTest : public StyleProviderTest {
protected:
	void SetUp() override
	{
		StyleProviderTest::SetUp();
		host::AddTranslation("de", "Body", "Fliesstext");
		host::AddTranslation("de", "Normal", "[Standard]");
	}

	// A name translated in English, where the host has no entry for it, keeps its text.
	UID AddNamed(const char* name, NameKind kind)
	{
		companion::StyleDescription description = Numbered(name, 3);
		description.fName.SetTranslatable(kind == NameKind::kPlain ? kFalse : kTrue);
		if (kind == NameKind::kTranslated) {
			host::SetLanguage("en");
			description.fName.Translate();
		}
		return companion::AddStyle(fWorkspace, description);
	}
};

TEST_F(StyleNameTest, GetFollowsTheDefaultNameRuleAndLeavesTheStoredNameAlone)
{
	std::vector<UID> styles;
	std::vector<std::string> before;
	for (const NameCase& entry : kNameCases) {
		styles.push_back(AddNamed(entry.stored, entry.kind));
		before.push_back(Stored(styles.back()));
	}
	BeginAudit();
	for (size_t i = 0; i < styles.size(); ++i) {
		const NameCase& entry = kNameCases[i];
		SCOPED_TRACE(entry.what);
		host::SetLanguage(entry.language);
		host::ScriptRequest request = host::ScriptRequest::Get(RequestContext(kCurrentScriptVersion,
			entry.localeIndependent ? kTrue : kFalse));
		host::calllog::Clear();
		EXPECT_EQ(Access(styles[i], 'pnam', request), kSuccess);
		EXPECT_EQ(ReturnedValue(request, 'pnam'), values::String(entry.expected));
		EXPECT_EQ(Stored(styles[i]), before[i]);
		// Compared with case and without the host's normalisation, and only under the test.
		if (entry.localeIndependent) {
			EXPECT_THAT(Calls("PMString::IsEqual"), ElementsAre(EndsWith(", 1, 0)")));
		} else {
			EXPECT_THAT(Calls("PMString::IsEqual"), IsEmpty());
		}
	}
}

TEST_F(StyleNameTest, PutStoresTheNameAsWrittenEvenTheKeyInAnotherLanguage)
{
	BeginAudit();
	host::SetLanguage("de");
	for (const char* name : {"[Default]", "Body", ""}) {
		SCOPED_TRACE(name);
		host::calllog::Clear();
		EXPECT_EQ(Put(fStyle, 'pnam', values::String(name)), kSuccess);
		EXPECT_THAT(Calls("IParvoStyleCmdData::"),
			ElementsAre(std::string("IParvoStyleCmdData::SetStyleName(\"") + name + "\")"));
		EXPECT_THAT(Calls("IParvoStyleData::"), IsEmpty());
		companion::StyleDescription stored = companion::GetStyle(Ref(fStyle));
		EXPECT_EQ(stored.fName.GetUTF8String(), name);
		stored.fName = fStyleSpec.fName;
		EXPECT_EQ(DescribeStyle(stored), DescribeStyle(fStyleSpec));
	}
}

}  // namespace
