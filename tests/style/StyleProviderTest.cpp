// The style provider tests' fixture.
#include "StyleProviderTest.h"

#include <sstream>

#include <gmock/gmock.h>

#include "ParvoID.h"

// Builds on the base fixture's workspace: "Body" (seed 1) becomes the style under test and "Head"
// (seed 2) a witness. The witness's text form is recorded after both are added, so only changes
// made by the test itself can differ at TearDown.
void StyleProviderTest::SetUp()
{
	ProviderTest::SetUp();
	fStyleSpec = Numbered("Body", 1);
	fStyle = companion::AddStyle(fWorkspace, fStyleSpec);
	fOtherStyle = companion::AddStyle(fWorkspace, Numbered("Head", 2));
	fOtherBefore = Stored(fOtherStyle);
}

void StyleProviderTest::TearDown()
{
	// The witness is compared only when fOtherStyle names a style rather than kInvalidUID.
	if (fOtherStyle != kInvalidUID) {
		EXPECT_EQ(Stored(fOtherStyle), fOtherBefore);
	}
	ProviderTest::TearDown();
}

IScriptProvider* StyleProviderTest::Provider() const
{
	return ProviderOf(kParvoStyleScriptProviderBoss);
}

ErrorCode StyleProviderTest::Access(UID style, const ScriptID& id, host::ScriptRequest& request)
{
	InterfacePtr<IScript> script = ScriptOf(Ref(style));
	// The log length is taken before the provider call, so ExpectWorkspaceAskedWith looks only at
	// the entries this call adds.
	const size_t logged = host::calllog::Entries().size();
	const ErrorCode answer = Provider()->AccessProperty(id, &request, script.get());
	ExpectWorkspaceAskedWith(request.GetContext(), logged);
	return answer;
}

void StyleProviderTest::ExpectWorkspaceAskedWith(const RequestContext& context, size_t from)
{
	const std::vector<std::string>& entries = host::calllog::Entries();
	for (size_t i = from; i < entries.size(); ++i) {
		// rfind with position 0 is a prefix test. Each QueryWorkspace entry must end with the
		// context's text as its last argument.
		if (entries[i].rfind("ScriptUtils::QueryWorkspace(", 0) == 0) {
			EXPECT_THAT(entries[i], ::testing::EndsWith(", " + host::calllog::ContextText(context) + ")"));
		}
	}
}

ErrorCode StyleProviderTest::Put(UID style, const ScriptID& id, const ScriptData& value)
{
	// A context unlike the default one, so that a provider that makes its own shows.
	host::ScriptRequest request = host::ScriptRequest::Put(id, value, RequestContext(kScriptVersion50, kFalse));
	return Access(style, id, request);
}

companion::StyleDescription StyleProviderTest::Numbered(const char* name, double seed)
{
	companion::StyleDescription description;
	description.fName = PMString(name);
	// Roles differ by fraction and attributes by i, so with seed 1 attribute 0 is
	// 1000.25/1100.5/1200.75 and write-only value 0 is 1300.125. Each seed adds a multiple of
	// 1000.
	for (int i = 0; i < companion::kAttributeCount; ++i)
		description.fAttributes[i] = {PMReal(seed * 1000 + i + 0.25), PMReal(seed * 1000 + i + 100.5), PMReal(seed * 1000 + i + 200.75)};
	for (int i = 0; i < companion::kWriteOnlyCount; ++i)
		description.fWriteOnly[i] = PMReal(seed * 1000 + i + 300.125);
	return description;
}

std::string StyleProviderTest::DescribeStyle(const companion::StyleDescription& style)
{
	std::ostringstream out;
	// The translatable flag is part of the text, so two names that differ only in that flag
	// describe differently.
	out << '"' << style.fName.GetUTF8String() << '"' << (style.fName.IsTranslatable() ? " translatable" : "");
	for (const companion::AttributeRange& range : style.fAttributes)
		out << " " << range.fMin.GetValue() << "/" << range.fMax.GetValue() << "/" << range.fStep.GetValue();
	for (const PMReal& value : style.fWriteOnly)
		out << " " << value.GetValue();
	return out.str();
}

std::vector<std::string> StyleProviderTest::Calls(const std::string& prefix)
{
	return host::calllog::EntriesStartingWith(prefix);
}
