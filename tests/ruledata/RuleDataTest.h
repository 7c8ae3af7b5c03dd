// RuleDataTest: the fixture of the rule-data tests: one copyfit style with one rule whose items
// are A, B and C, the rule-data provider called directly, and the items as the companion holds
// them read back as text, so that a test can say in one comparison that nothing changed.
#pragma once

#include <string>
#include <vector>

#include "IScriptProvider.h"
#include "ParvoCompanionID.h"
#include "ParvoID.h"
#include "ProviderTest.h"
#include "ScriptRequest.h"
#include "companion/Companion.h"

class RuleDataTest : public ProviderTest {
protected:
	static inline const RequestContext kListingContext{kScriptVersion50, kFalse};

	void SetUp() override;

	UIDRef Ref(UID uid) const { return UIDRef(fWorkspace.GetDataBase(), uid); }
	// Another rule of the style, with the items given.
	UID AddRule(const std::vector<companion::RuleItem>& items) const;
	// The rule's items as the companion holds them: A=int32 1 B=string "two".
	std::string ItemsText(UID rule) const;

	IScriptProvider* Provider() const { return ProviderOf(kParvoRuleDataScriptProviderBoss); }

	// Collection requests on a rule, straight to the provider, with the desired type 'ctdo'
	// unless another is given. A listing carries kListingContext, which is not the default
	// context, so that the context the provider hands on shows.
	int32 Count(UID rule) const;
	ErrorCode Append(UID rule, int32 n, ScriptList& objects, const ScriptID& type = c_ParvoRuleData) const;
	// Item n of the rule; fails the test when the provider lists none.
	InterfacePtr<IScript> Item(UID rule, int32 n) const;

	// Property requests on a script object, straight to the provider. Get leaves value empty
	// when the provider appended nothing.
	ErrorCode Get(IScript* script, const ScriptID& id, ScriptData& value) const;
	ErrorCode Put(IScript* script, const ScriptID& id, const ScriptData& value) const;

	// The calls the provider made on the companion's command utilities, and the proxies it asked for.
	static std::vector<std::string> CommandCalls();
	static std::vector<std::string> ProxyCalls();

	UIDRef fStyle;
	// Items A (int32 1), B (real 2.5), C (string "three").
	UID fRule;
};
