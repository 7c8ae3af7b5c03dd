// PMString's translation and comparison, and the error-string service that gives translated texts.
#include "ErrorStringService.h"
#include "RuntimeTest.h"

#include "host/Strings.h"

namespace {

// The plug-in and table that the error strings are filed under; CErrorStringService is bound to
// this pair.
constexpr PluginID kPlugin = 0x118000;
constexpr uint32 kTable = 1000;

class StringsTest : public rt::RuntimeTest {
protected:
	// The session starts in "en", which has no entries, so strings stay as written until a test
	// switches to "de". The German entries chain "[Default]" to "[Standard]" to "[Vorgabe]", so a
	// second translation is visible.
	void SetUp() override
	{
		rt::RuntimeTest::SetUp();
		host::ClearTranslations();
		host::ClearErrorStrings();
		host::SetLanguage("en");
		host::AddTranslation("de", "[Default]", "[Standard]");
		host::AddTranslation("de", "[Standard]", "[Vorgabe]");
		host::AddTranslation("de", "Rule is locked", "Regel ist gesperrt");
	}
	// The language and tables are restored as well as cleared, so the next test does not inherit
	// "de".
	void TearDown() override
	{
		host::ClearTranslations();
		host::ClearErrorStrings();
		host::SetLanguage("en");
		rt::RuntimeTest::TearDown();
	}
};

// Translate asks no flag of the string: a caller that translates only what is translatable and
// not yet translated has to ask IsTranslatable and HasTranslated itself.
TEST_F(StringsTest, StringsAreTranslatableAndTranslateWheneverAsked)
{
	host::SetLanguage("de");
	PMString text("[Default]");
	EXPECT_TRUE(text.IsTranslatable());
	EXPECT_FALSE(text.HasTranslated());
	EXPECT_EQ(text.GetUTF8String(), "[Default]");
	text.Translate();
	EXPECT_TRUE(text.HasTranslated());
	EXPECT_EQ(text.GetUTF8String(), "[Standard]");
	text.Translate();
	EXPECT_EQ(text.GetUTF8String(), "[Vorgabe]") << "a translation is translated again when asked";

	// Translating during construction happens once: the result is "[Standard]", not the chained
	// "[Vorgabe]".
	PMString atOnce("[Default]", PMString::kTranslateDuringCall);
	EXPECT_TRUE(atOnce.HasTranslated());
	EXPECT_EQ(atOnce.GetUTF8String(), "[Standard]");

	// A string with no entry still counts as translated and keeps its text.
	PMString unknown("no entry");
	unknown.Translate();
	EXPECT_TRUE(unknown.HasTranslated());
	EXPECT_EQ(unknown.GetUTF8String(), "no entry");

	PMString fixed("[Default]");
	fixed.SetTranslatable(kFalse);
	EXPECT_FALSE(fixed.IsTranslatable());
	fixed.Translate();
	EXPECT_EQ(fixed.GetUTF8String(), "[Standard]") << "an untranslatable string is translated when asked";
	EXPECT_TRUE(fixed.HasTranslated());
}

TEST_F(StringsTest, TranslationFollowsTheCurrentLanguage)
{
	// In "en" there is no entry, so even an immediate translation leaves the text as written.
	EXPECT_EQ(PMString("[Default]", PMString::kTranslateDuringCall).GetUTF8String(), "[Default]");
	host::SetLanguage("de");
	EXPECT_EQ(host::GetLanguage(), "de");
	EXPECT_EQ(PMString("[Default]", PMString::kTranslateDuringCall).GetUTF8String(), "[Standard]");
	EXPECT_TRUE(PMString().IsEmpty());
	EXPECT_TRUE(PMString(nullptr).IsEmpty());
}

// Without case, letters compare equal across case, digits and punctuation must match exactly, and
// a length difference is never equal.
TEST_F(StringsTest, IsEqualWithAndWithoutCase)
{
	struct Case { const char* a; const char* b; bool16 caseSensitive; bool16 equal; };
	const Case cases[] = {
		{"Regular", "Regular", kTrue, kTrue},
		{"Regular", "regular", kTrue, kFalse},
		{"Regular", "rEGULAR", kFalse, kTrue},
		{"Regular", "Regulars", kFalse, kFalse},
		{"", "", kFalse, kTrue},
		{"a1-B", "A1-b", kFalse, kTrue},
	};
	for (const Case& c : cases)
		EXPECT_EQ(PMString(c.a).IsEqual(PMString(c.b), c.caseSensitive), c.equal) << c.a << " / " << c.b;
}

// The service answers only strings filed under its own plug-in and table, so the other plug-in's
// text is unknown and comes back empty. The text is translated on each call in the current
// language, so switching to "de" changes the next answer.
TEST_F(StringsTest, ErrorStringServiceAnswersTranslatedTexts)
{
	host::AddErrorString(kPlugin, kTable, 0x118001, "Rule is locked");
	host::AddErrorString(kPlugin + 1, kTable, 0x118002, "another plug-in's text");
	CErrorStringService service(nil, kPlugin, kTable);
	EXPECT_TRUE(service.HasUserErrorString(0x118001));
	EXPECT_FALSE(service.HasUserErrorString(0x118002));
	EXPECT_EQ(service.GetUserErrorString(0x118001).GetUTF8String(), "Rule is locked");
	host::SetLanguage("de");
	EXPECT_EQ(service.GetUserErrorString(0x118001).GetUTF8String(), "Regel ist gesperrt");
	EXPECT_TRUE(service.GetUserErrorString(0x118002).IsEmpty());
	EXPECT_EQ(service.GetPluginID(), kPlugin);
	EXPECT_EQ(service.GetStringTableID(), kTable);
}

}  // namespace
