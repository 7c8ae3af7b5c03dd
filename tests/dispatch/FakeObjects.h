// Test doubles registered with the host session: a script object of any type, and a script
// provider that records the calls it gets and answers what the test sets.
#pragma once

#include <string>
#include <vector>

#include "IScript.h"
#include "InterfacePtr.h"
#include "ScriptData.h"

namespace dispatchtest {

constexpr ClassID kFakeScriptBoss = 0xFA000101;
constexpr ClassID kFakeProviderBoss = 0xFA000201;
constexpr ClassID kOtherFakeProviderBoss = 0xFA000202;

// What the fake providers answer and record; Reset between tests.
struct FakeProviderState {
	ErrorCode pre = kSuccess, access = kSuccess, post = kSuccess, method = kSuccess;
	int valuesToAppend = 1;       // how often a get appends value
	ScriptData value;
	bool appendForOtherObject = false;
	bool throwInAccess = false;   // after appending
	int32 numObjects = 0;
	int objectsToAppend = 1;      // by AppendNthObject
	ErrorCode append = kSuccess;
	// "0x<boss> <Call> '<id>' get|put|neither", in call order.
	std::vector<std::string> calls;
	ScriptData putValue;          // what a put extracted
	ScriptID desiredType;         // of the last collection request
};
FakeProviderState& Fake();

// Registers the fakes' implementations and classes with the (reset) host session.
void RegisterFakes();
// A new non-persistent script object of type, with one reference.
InterfacePtr<IScript> NewScript(ScriptID type);

}  // namespace dispatchtest
