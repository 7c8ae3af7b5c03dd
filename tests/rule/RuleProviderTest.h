// RuleProviderTest: the fixture of the rule provider's tests: one copyfit style in the workspace,
// rules added to it by kind, and the companion's rules read back as text, so that a test can
// say in one comparison that a request changed nothing.
#pragma once

#include <string>
#include <vector>

#include "IScriptProvider.h"
#include "ParvoCompanionID.h"
#include "ParvoID.h"
#include "ProviderTest.h"
#include "ScriptRequest.h"
#include "companion/Companion.h"

class RuleProviderTest : public ProviderTest {
protected:
	// The context of Put's requests: not the default one, so that the context handed on shows.
	static inline const RequestContext kPutContext{kScriptVersion50, kFalse};

	void SetUp() override;

	UIDRef Ref(UID uid) const { return UIDRef(fWorkspace.GetDataBase(), uid); }
	UID AddRule(ClassID kind, const companion::RuleDescription& description = companion::RuleDescription()) const;
	// A rule with the records of kinds, the objects and the items given.
	static companion::RuleDescription RuleWith(const std::vector<int32>& kinds, const UIDList& objects = UIDList(),
		const std::vector<companion::RuleItem>& items = {});
	// The rule's adjustment kinds, objects and items, as the companion holds them.
	std::string RuleText(UID rule) const;

	IScriptProvider* Provider() const { return ProviderOf(kParvoRuleScriptProviderBoss); }

	// Collection requests on the style, straight to the provider.
	int32 Count(const ScriptID& type) const;
	// The provider's answer; appended receives the UIDs of what it appended.
	ErrorCode Append(const ScriptID& type, int32 n, std::vector<UID>& appended) const;

	// Property requests on a rule, straight to the provider. Get leaves value empty when the
	// provider appended nothing.
	ErrorCode Send(UID rule, const ScriptID& id, host::ScriptRequest& request) const;
	ErrorCode Get(UID rule, const ScriptID& id, ScriptData& value) const;
	ErrorCode Put(UID rule, const ScriptID& id, const ScriptData& value) const;

	// The calls the provider made on the companion's command utilities.
	static std::vector<std::string> CommandCalls();

	UIDRef fStyle;
};
