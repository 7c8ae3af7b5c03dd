// The fixture of the direct text-attribute provider's tests: the shared text fixture with its
// requests made straight to the provider.
#pragma once

#include "IScriptProvider.h"
#include "ScriptRequest.h"
#include "TextAttributeTest.h"

class Text50Test : public TextAttributeTest {
protected:
	ErrorCode Access(ScriptID id, host::ScriptRequest& request, IScript* script) const
	{
		return ProviderOf(kParvoTextScriptProvider50Boss)->AccessProperty(id, &request, script);
	}
	ErrorCode Access(ScriptID id, host::ScriptRequest& request) const { return Access(id, request, fScript.get()); }
};

// The tests that hold for each of the two properties.
class Text50PropertyTest : public Text50Test, public ::testing::WithParamInterface<TextProperty> {};
