// StyleProviderTest: the fixture of the copyfit style provider's tests. Two styles with a
// distinct value in every field (so that a value read from or written to the wrong field shows),
// requests made straight to the provider, and the style read back as text to see what changed.
#pragma once

#include <string>

#include "ProviderTest.h"
#include "ScriptRequest.h"
#include "ScriptValues.h"
#include "companion/Companion.h"

class StyleProviderTest : public ProviderTest {
protected:
	void SetUp() override;
	// Every test also checks that the style it did not act on is unchanged.
	void TearDown() override;

	IScriptProvider* Provider() const;
	UIDRef Ref(UID uid) const { return UIDRef(fWorkspace.GetDataBase(), uid); }

	// A get or put of id on style, straight to the provider's AccessProperty; checks that the
	// workspace was asked for with the request's context.
	ErrorCode Access(UID style, const ScriptID& id, host::ScriptRequest& request);
	ErrorCode Put(UID style, const ScriptID& id, const ScriptData& value);
	// Every workspace asked for since the call log's entry from was asked for with context.
	static void ExpectWorkspaceAskedWith(const RequestContext& context, size_t from);

	// A style whose fields all differ from each other and from those of any other seed.
	static companion::StyleDescription Numbered(const char* name, double seed);
	// Every field of a style, as text: equal texts mean equal styles.
	static std::string DescribeStyle(const companion::StyleDescription& style);
	std::string Stored(UID style) const { return DescribeStyle(companion::GetStyle(Ref(style))); }

	// The call log entries of one interface ("IParvoStyleCmdData::"), in order.
	static std::vector<std::string> Calls(const std::string& prefix);

	UID fStyle;       // "Body", the style the tests act on
	UID fOtherStyle;  // "Head", which no test may change
	companion::StyleDescription fStyleSpec;
	std::string fOtherBefore;
};
