// The styles of a workspace as a collection: how many there are and the n-th as a script object.
#include <climits>
#include <new>

#include <gmock/gmock.h>

#include "HostErrorCodes.h"
#include "IParvoStyleList.h"
#include "ObjectModel.h"
#include "ParvoID.h"
#include "StyleProviderTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

namespace faults = host::faults;

// A context unlike the default one, so that a provider that makes its own shows.
const RequestContext kContext(kScriptVersion50, kFalse);

// Both helpers call the provider directly with kContext, then check that every workspace query
// during the call carried that context.
class StyleCollectionTest : public StyleProviderTest {
protected:
	int32 Count(const UIDRef& workspace, const ScriptID& desiredType = kInvalidScriptID)
	{
		InterfacePtr<IScript> parent = ScriptOf(workspace);
		host::ScriptRequest request = host::ScriptRequest::Get(kContext);
		// The desired type defaults to kInvalidScriptID, and the count is expected not to depend
		// on it.
		request.SetDesiredObjectType(desiredType);
		const size_t logged = host::calllog::Entries().size();
		const int32 count = Provider()->GetNumObjects(&request, parent.get());
		ExpectWorkspaceAskedWith(kContext, logged);
		return count;
	}

	ErrorCode Append(int32 n, ScriptList& objects)
	{
		InterfacePtr<IScript> parent = ScriptOf(fWorkspace);
		host::ScriptRequest request = host::ScriptRequest::Get(kContext);
		request.SetDesiredObjectType(c_ParvoStyle);
		const size_t logged = host::calllog::Entries().size();
		const ErrorCode answer = Provider()->AppendNthObject(&request, parent.get(), n, objects);
		ExpectWorkspaceAskedWith(kContext, logged);
		return answer;
	}

	static std::vector<UID> UIDsOf(const ScriptList& objects)
	{
		std::vector<UID> uids;
		for (const InterfacePtr<IScript>& object : objects)
			uids.push_back(GetUID(object.get()));
		return uids;
	}
};

TEST_F(StyleCollectionTest, CountsEveryStyleOfTheWorkspaceWhateverTypeIsAsked)
{
	// Workspaces with zero and three styles, beside the fixture's two.
	const UIDRef empty = Host().NewWorkspace("Empty");
	const UIDRef three = Host().NewWorkspace("Three");
	for (const char* name : {"A", "B", "C"})
		companion::AddStyle(three, Numbered(name, 4));
	BeginAudit();
	// The types include a rule class and 'docu', yet each count stays the same.
	for (ScriptID type : {kInvalidScriptID, ScriptID(c_ParvoStyle), ScriptID(c_ParvoRule), ScriptID('docu')}) {
		SCOPED_TRACE(Describe(type));
		EXPECT_EQ(Count(fWorkspace, type), 2);
		EXPECT_EQ(Count(empty, type), 0);
		EXPECT_EQ(Count(three, type), 3);
	}
}

TEST_F(StyleCollectionTest, NothingToCountAnswersZero)
{
	BeginAudit();
	host::ScriptRequest request = host::ScriptRequest::Get();
	// A nil parent answers 0 rather than failing.
	EXPECT_EQ(Provider()->GetNumObjects(&request, nil), 0);
	for (const std::string& point : {std::string("ScriptUtils::QueryWorkspace"),
			faults::QueryInterfacePoint(IID_IPARVOSTYLELIST)}) {
		SCOPED_TRACE(point);
		// NullAt makes that point yield null. A missing workspace or a missing style list each
		// count as zero styles.
		faults::NullAt(point);
		EXPECT_EQ(Count(fWorkspace), 0);
		faults::Clear();
	}
}

TEST_F(StyleCollectionTest, AppendsTheNthStyleUpToTheLast)
{
	BeginAudit();
	ScriptList objects;
	// Appending index 1 and then index 0 gives Head then Body. Each object is added at the end of
	// the list, and index 0 is the first style added.
	EXPECT_EQ(Append(1, objects), kSuccess);
	EXPECT_EQ(Append(0, objects), kSuccess);
	EXPECT_THAT(UIDsOf(objects), ElementsAre(fOtherStyle, fStyle));
	EXPECT_EQ(objects[0]->GetObjectScriptID(), ScriptID(c_ParvoStyle));
	EXPECT_THAT(Calls("IParvoStyleList::GetNthStyleUID"),
		ElementsAre("IParvoStyleList::GetNthStyleUID(1)", "IParvoStyleList::GetNthStyleUID(0)"));
}

TEST_F(StyleCollectionTest, AnIndexOutsideTheStylesIsOutOfRange)
{
	BeginAudit();
	// With two styles only 0 and 1 are valid. The others, extremes included, are refused before
	// GetNthStyleUID is asked.
	for (int32 n : {-1, 2, 3, INT_MIN, INT_MAX}) {
		SCOPED_TRACE(n);
		ScriptList objects;
		EXPECT_EQ(Append(n, objects), kIndexOutOfRangeError);
		EXPECT_THAT(objects, IsEmpty());
	}
	EXPECT_THAT(Calls("IParvoStyleList::GetNthStyleUID"), IsEmpty());
}

TEST_F(StyleCollectionTest, AParentWithoutWorkspaceOrStyleListCountsNoStyles)
{
	BeginAudit();
	for (const std::string& point : {std::string("ScriptUtils::QueryWorkspace"),
			faults::QueryInterfacePoint(IID_IPARVOSTYLELIST)}) {
		// Without a workspace or list the count is 0, so even indices 0 and 1 are out of range.
		for (int32 n : {-1, 0, 1}) {
			SCOPED_TRACE(point + " " + std::to_string(n));
			faults::NullAt(point);
			ScriptList objects;
			EXPECT_EQ(Append(n, objects), kIndexOutOfRangeError);
			EXPECT_THAT(objects, IsEmpty());
			faults::Clear();
		}
	}
}

TEST_F(StyleCollectionTest, NoParentOrAStyleThatCannotBeReachedAnswersFailure)
{
	BeginAudit();
	ScriptList objects;
	host::ScriptRequest request = host::ScriptRequest::Get();
	// A nil parent fails outright, unlike the out-of-range answer above.
	EXPECT_EQ(Provider()->AppendNthObject(&request, nil, 0, objects), kFailure);
	// Each fault lets the count pass and fails the lookup of the style itself.
	const struct { std::string point; int skip; } cases[] = {
		{"ScriptUtils::QueryWorkspace", 1},
		{faults::QueryInterfacePoint(IID_IPARVOSTYLELIST), 1},
		{"IDataBase::InstantiateObject", 0},
	};
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.point);
		// A skip of 1 lets the first hit (the count) pass and nulls the second (the lookup of
		// style 1). InstantiateObject is hit only by the lookup.
		faults::NullAt(entry.point, entry.skip);
		EXPECT_EQ(Append(1, objects), kFailure);
		faults::Clear();
	}
	// The same list is shared by every case and must still be empty.
	EXPECT_THAT(objects, IsEmpty());
}

TEST_F(StyleCollectionTest, AnExceptionWhileInstantiatingGivesEveryReferenceBack)
{
	BeginAudit();
	ScriptList objects;
	// The bad_alloc from InstantiateObject passes out of AppendNthObject unchanged, and nothing is
	// appended.
	faults::ThrowAt("IDataBase::InstantiateObject", faults::Kind::kThrowBadAlloc);
	EXPECT_THROW(Append(0, objects), std::bad_alloc);
	EXPECT_THAT(objects, IsEmpty());
}

}  // namespace
