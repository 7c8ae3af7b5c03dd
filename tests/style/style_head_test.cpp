// What every property request of a style passes before its id is looked at (a script object, the
// companion's command utilities, a workspace, a get or a put), what goes to the base class, and
// methods, which styles do not have.
#include <gmock/gmock.h>

#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "IParvoCmdUtils.h"
#include "IParvoStyleData.h"
#include "ObjectModel.h"
#include "ParvoID.h"
#include "StyleProviderTest.h"

using ::testing::IsEmpty;

namespace {

namespace faults = host::faults;

class StyleHeadTest : public StyleProviderTest {
protected:
	// Nothing of the companion was asked or changed.
	void ExpectUntouched() const
	{
		// Any companion interface call counts, whether a read, a command or its data.
		EXPECT_THAT(Calls("IParvo"), IsEmpty());
		EXPECT_THAT(Calls("CmdUtils::ProcessCommand"), IsEmpty());
		EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
	}
};

TEST_F(StyleHeadTest, RequestsThatFailTheHeadAnswerFailureAndTouchNothing)
{
	// The two checks of the head: the companion's command utilities, and the workspace.
	const struct { const char* what; std::string point; } cases[] = {
		{"no command utilities", faults::QueryUtilsPoint(IID_IPARVOCMDUTILS)},
		{"no workspace", "ScriptUtils::QueryWorkspace"},
	};
	BeginAudit();
	for (const auto& entry : cases) {
		// The base class's own properties are refused as well.
		for (ScriptID id : {ScriptID('mafs'), ScriptID('pnam'), ScriptID(p_ObjectClass), ScriptID(p_ObjectID)}) {
			SCOPED_TRACE(std::string(entry.what) + " " + Describe(id));
			host::calllog::Clear();
			// The fault is set before both the get and the put of this ID, and cleared before
			// checking.
			faults::NullAt(entry.point);
			host::ScriptRequest get = host::ScriptRequest::Get();
			EXPECT_EQ(Access(fStyle, id, get), kFailure);
			EXPECT_THAT(get.GetReturnValues(), IsEmpty());
			EXPECT_EQ(Put(fStyle, id, values::Real(12)), kFailure);
			faults::Clear();
			ExpectUntouched();
		}
	}
}

TEST_F(StyleHeadTest, NoScriptObjectAnswersFailure)
{
	BeginAudit();
	host::ScriptRequest get = host::ScriptRequest::Get();
	// With a nil script object, both a get and a put fail.
	EXPECT_EQ(Provider()->AccessProperty('mafs', &get, nil), kFailure);
	host::ScriptRequest put = host::ScriptRequest::Put('mafs', values::Real(12));
	EXPECT_EQ(Provider()->AccessProperty('mafs', &put, nil), kFailure);
	EXPECT_THAT(get.GetReturnValues(), IsEmpty());
	ExpectUntouched();
}

TEST_F(StyleHeadTest, ARequestNeitherGetNorPutAnswersSuccessAndDoesNothing)
{
	BeginAudit();
	// The base class would answer this code, had it been called.
	faults::ErrorAt("RepresentScriptProvider::AccessProperty", 0x4242);
	for (ScriptID id : {ScriptID('mafs'), ScriptID('pnam'), ScriptID('sifs'), ScriptID('cwsi'), ScriptID(p_ObjectClass)}) {
		SCOPED_TRACE(Describe(id));
		host::ScriptRequest request(host::ScriptRequest::Kind::kNeither);
		// The request carries a value even though it is neither a get nor a put.
		request.SetValue(id, values::Real(12));
		EXPECT_EQ(Access(fStyle, id, request), kSuccess);
		EXPECT_THAT(request.GetReturnValues(), IsEmpty());
	}
	ExpectUntouched();
}

TEST_F(StyleHeadTest, AGetOnAnObjectWithoutStyleDataFailsEvenForTheBaseClassesProperties)
{
	BeginAudit();
	for (ScriptID id : {ScriptID('mafs'), ScriptID('pnam'), ScriptID(p_ObjectClass)}) {
		SCOPED_TRACE(Describe(id));
		InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
		host::ScriptRequest request = host::ScriptRequest::Get();
		// A workspace's script object has no style data, so even base-class IDs fail.
		EXPECT_EQ(Provider()->AccessProperty(id, &request, workspace.get()), kFailure);
		// Removing style data from the real style has the same effect.
		faults::NullAt(faults::QueryInterfacePoint(IID_IPARVOSTYLEDATA));
		EXPECT_EQ(Access(fStyle, id, request), kFailure);
		faults::Clear();
		// The request is reused for both calls of every ID and must still hold nothing.
		EXPECT_THAT(request.GetReturnValues(), IsEmpty());
	}
	ExpectUntouched();
}

TEST_F(StyleHeadTest, OtherPropertiesAreTheBaseClassesAnswerUnchanged)
{
	BeginAudit();
	host::ScriptRequest request = host::ScriptRequest::Get();
	// The base class's answers: the class enum and the object ID. An unknown 'zzzz' is not
	// handled, and a put of the object ID is read-only.
	EXPECT_EQ(Access(fStyle, p_ObjectClass, request), kSuccess);
	EXPECT_EQ(ReturnedValue(request, p_ObjectClass), values::Enum('qvSt'));
	EXPECT_EQ(Access(fStyle, p_ObjectID, request), kSuccess);
	EXPECT_EQ(ReturnedValue(request, p_ObjectID), values::Int32(static_cast<int32>(fStyle.Get())));
	EXPECT_EQ(Access(fStyle, 'zzzz', request), kRepresentProviderNotHandledError);
	EXPECT_EQ(Put(fStyle, p_ObjectID, values::Int32(7)), kPropertyReadOnlyError);

	// With the base class forced to answer 0x4242, that code comes back unchanged on both a get
	// and a put.
	faults::ErrorAt("RepresentScriptProvider::AccessProperty", 0x4242);
	EXPECT_EQ(Access(fStyle, p_ObjectClass, request), 0x4242);
	EXPECT_EQ(Put(fStyle, 'zzzz', values::Real(1)), 0x4242);
	// The request was reused: the two values are the two successful gets above, and the failing
	// get added none.
	EXPECT_EQ(request.GetReturnValues().size(), 2u);
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

// A value that never reached the request is no answer: the get fails with the host's code.
TEST_F(StyleHeadTest, AGetWhoseValueCannotBeAppendedFailsWithTheHostsCode)
{
	BeginAudit();
	faults::Clear();
	for (ScriptID id : {ScriptID(p_Name), ScriptID('mafs'), ScriptID('sifs')}) {
		for (ErrorCode code : {kFailure, ErrorCode(0x4343)}) {
			SCOPED_TRACE(Describe(id) + " failing with " + std::to_string(code));
			faults::ErrorAt("IScriptRequestData::AppendReturnValue", code);
			host::ScriptRequest request = host::ScriptRequest::Get();
			EXPECT_EQ(Access(fStyle, id, request), code);
			// The append is tried exactly once per get and not retried.
			EXPECT_EQ(faults::HitCount("IScriptRequestData::AppendReturnValue"), 1);
			EXPECT_THAT(request.GetReturnValues(), IsEmpty());
			faults::Clear();
		}
	}
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

TEST_F(StyleHeadTest, NoMethodOfAStyleRuns)
{
	BeginAudit();
	// 'mafs' is a property ID, and it is refused as a method as well.
	for (ScriptID method : {ScriptID('delo'), ScriptID('dupl'), ScriptID('mafs')}) {
		SCOPED_TRACE(Describe(method));
		InterfacePtr<IScript> style = ScriptOf(Ref(fStyle));
		host::ScriptRequest request(host::ScriptRequest::Kind::kNeither);
		EXPECT_EQ(Provider()->HandleMethod(method, &request, style.get()), kFailure);
		host::ScriptRequest put = host::ScriptRequest::Put(method, values::Real(12));
		// A nil target with a put request fails too.
		EXPECT_EQ(Provider()->HandleMethod(method, &put, nil), kFailure);
		EXPECT_THAT(request.GetReturnValues(), IsEmpty());
	}
	ExpectUntouched();
}

}  // namespace
