// The host's concrete request: its kind, its values, what a provider appends and records, and its
// fault points.
#include <gtest/gtest.h>

#include <new>

#include "FakeObjects.h"
#include "HostErrorCodes.h"
#include "HostException.h"
#include "ScriptRequest.h"
#include "host/Session.h"
#include "host/Testing.h"

namespace {

using dispatchtest::NewScript;
using host::ScriptRequest;

// kProperty is the ID the Put requests carry a value under; kOther is one they never carry, so
// lookups by it take the missing-value path.
constexpr ScriptID kProperty = 'prop';
constexpr ScriptID kOther = 'othr';

class ScriptRequestTest : public testing::Test {
protected:
	void SetUp() override
	{
		// The session and the armed faults are reset before each test, so neither state nor a
		// fault left by another test reaches this one.
		host::Session::Get().Reset();
		host::faults::Clear();
		dispatchtest::RegisterFakes();
		// fValue holds the int32 42; Put requests carry it, and return values are appended with
		// it.
		fValue.SetInt32(42);
	}

	// Faults live in host::faults rather than in the fixture, so they are cleared again after each
	// test.
	void TearDown() override { host::faults::Clear(); }

	ScriptData fValue;
};

TEST_F(ScriptRequestTest, KindAndContextAreWhatTheRequestWasMadeWith)
{
	// A Get gives back the context it was made with, here 55 and kFalse; a Put made without one
	// reports a default-constructed RequestContext.
	const RequestContext context(55, kFalse);
	const ScriptRequest get = ScriptRequest::Get(context);
	EXPECT_TRUE(get.IsGetRequest());
	EXPECT_FALSE(get.IsPutRequest());
	EXPECT_EQ(get.GetContext(), context);
	const ScriptRequest put = ScriptRequest::Put(kProperty, fValue);
	EXPECT_FALSE(put.IsGetRequest());
	EXPECT_TRUE(put.IsPutRequest());
	EXPECT_EQ(put.GetContext(), RequestContext());
	// A kNeither request answers false to both kind queries, and its desired object type is
	// kInvalidScriptID until it is set.
	ScriptRequest neither(ScriptRequest::Kind::kNeither);
	EXPECT_FALSE(neither.IsGetRequest());
	EXPECT_FALSE(neither.IsPutRequest());
	EXPECT_EQ(neither.GetDesiredObjectType(), kInvalidScriptID);
	neither.SetDesiredObjectType('part');
	EXPECT_EQ(neither.GetDesiredObjectType(), ScriptID('part'));
}

TEST_F(ScriptRequestTest, ExtractAnswersTheValueForItsIDAndOneWithoutIt)
{
	ScriptRequest put = ScriptRequest::Put(kProperty, fValue);
	ScriptData extracted;
	EXPECT_TRUE(put.HasRequestValue(kProperty));
	// Extract copies the stored value into the out parameter and answers kSuccess.
	EXPECT_EQ(put.ExtractRequestValue(kProperty, extracted), kSuccess);
	EXPECT_EQ(extracted, fValue);

	ScriptData untouched;
	untouched.SetBoolean(kTrue);
	const ScriptData before = untouched;
	EXPECT_FALSE(put.HasRequestValue(kOther));
	// For an ID the request does not hold, Extract answers kFailure and leaves the out parameter
	// as it was, still the boolean true.
	EXPECT_EQ(put.ExtractRequestValue(kOther, untouched), kFailure);
	EXPECT_EQ(untouched, before);

	ScriptData replacement;
	replacement.SetPMString(PMString("x"));
	// SetValue replaces the value under an existing ID, so the next Extract sees the string "x"
	// instead of 42.
	put.SetValue(kProperty, replacement);
	EXPECT_EQ(put.ExtractRequestValue(kProperty, extracted), kSuccess);
	EXPECT_EQ(extracted, replacement);
}

TEST_F(ScriptRequestTest, AReturnValueHoldsAReferenceToItsScriptUntilCleared)
{
	InterfacePtr<IScript> script = NewScript('thng');
	// The audit opens after the script is made, so only later references count; the append leaves
	// it unbalanced because the return value keeps a reference to the script until
	// ClearReturnValues releases it.
	host::RefAudit audit;
	ScriptRequest request = ScriptRequest::Get();
	EXPECT_EQ(request.AppendReturnValue(script.get(), kProperty, fValue), kSuccess);
	ASSERT_EQ(request.GetReturnValues().size(), 1u);
	EXPECT_EQ(request.GetReturnValues()[0].script.get(), script.get());
	EXPECT_EQ(request.GetReturnValues()[0].id, kProperty);
	EXPECT_FALSE(audit.Balanced());
	request.ClearReturnValues();
	EXPECT_TRUE(request.GetReturnValues().empty());
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

TEST_F(ScriptRequestTest, FindReturnValueAnswersOnlyASingleValueForTheID)
{
	InterfacePtr<IScript> script = NewScript('thng');
	ScriptRequest request = ScriptRequest::Get();
	// FindReturnValue answers nil when no entry has the ID and the value when exactly one does; it
	// answers nil again once a second entry for the ID exists, even one with a nil script and the
	// same value.
	EXPECT_EQ(request.FindReturnValue(kProperty), nil);
	request.AppendReturnValue(script.get(), kProperty, fValue);
	request.AppendReturnValue(script.get(), kOther, ScriptData());
	ASSERT_NE(request.FindReturnValue(kProperty), nil);
	EXPECT_EQ(*request.FindReturnValue(kProperty), fValue);
	request.AppendReturnValue(nil, kProperty, fValue);
	EXPECT_EQ(request.FindReturnValue(kProperty), nil);
}

TEST_F(ScriptRequestTest, RequestErrorsAreRecordedInOrder)
{
	ScriptRequest request = ScriptRequest::Put(kProperty, fValue);
	// Errors are appended, not keyed by ID: each call adds an entry with its ID and code, in call
	// order.
	request.SetRequestError(kProperty, kInvalidScriptValueError);
	request.SetRequestError(kOther, kMissingScriptValueError);
	ASSERT_EQ(request.GetErrors().size(), 2u);
	EXPECT_EQ(request.GetErrors()[0].id, kProperty);
	EXPECT_EQ(request.GetErrors()[0].code, kInvalidScriptValueError);
	EXPECT_EQ(request.GetErrors()[1].id, kOther);
	EXPECT_EQ(request.GetErrors()[1].code, kMissingScriptValueError);
}

TEST_F(ScriptRequestTest, ArmedFaultsMakeExtractAndAppendFailWithoutStoring)
{
	InterfacePtr<IScript> script = NewScript('thng');
	ScriptRequest request = ScriptRequest::Put(kProperty, fValue);
	ScriptData extracted;

	// Each fault armed here affects one call only: once the null fault is spent, the third Extract
	// succeeds.
	host::faults::ErrorAt("IScriptRequestData::ExtractRequestValue", 0x7000, 0, 1);
	EXPECT_EQ(request.ExtractRequestValue(kProperty, extracted), 0x7000);
	// The error fault makes Extract answer the armed code without writing the out parameter, which
	// stays empty.
	EXPECT_EQ(extracted.GetType(), ScriptData::s_empty);
	host::faults::NullAt("IScriptRequestData::ExtractRequestValue", 0, 1);
	EXPECT_EQ(request.ExtractRequestValue(kProperty, extracted), kFailure);
	EXPECT_EQ(request.ExtractRequestValue(kProperty, extracted), kSuccess);

	// Neither the armed error nor the thrown HostException may store the entry or keep a reference
	// to the script, so the return values stay empty and the audit balances.
	host::RefAudit audit;
	host::faults::ErrorAt("IScriptRequestData::AppendReturnValue", 0x7001, 0, 1);
	EXPECT_EQ(request.AppendReturnValue(script.get(), kProperty, fValue), 0x7001);
	EXPECT_TRUE(request.GetReturnValues().empty());
	host::faults::ThrowAt("IScriptRequestData::AppendReturnValue", host::faults::Kind::kThrowHostException, 0, 1);
	EXPECT_THROW(request.AppendReturnValue(script.get(), kProperty, fValue), HostException);
	EXPECT_TRUE(request.GetReturnValues().empty());
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

}  // namespace
