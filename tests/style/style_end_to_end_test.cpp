// Copyfit styles as a script meets them: through the host's dispatcher, the loaded module and the
// resource definitions, which route the requests and enforce the declared access.
#include <gmock/gmock.h>

#include "HostErrorCodes.h"
#include "ParvoID.h"
#include "ScriptingModel.h"
#include "StyleProviderTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Reaches styles only through the host's dispatcher, so routing and access checks come from the
// resource definitions, not from direct provider calls.
class StyleEndToEndTest : public StyleProviderTest {
protected:
	// The ID scripts reach a property by, from the resource definitions.
	static ScriptID PropertyNamed(const char* name)
	{
		const host::PropertyInfo* property = host::ScriptingModel::Get().FindPropertyByName(name);
		// A missing name records a failure and yields kInvalidScriptID, so the test goes on.
		EXPECT_NE(property, nullptr) << name;
		return property != nullptr ? property->id : kInvalidScriptID;
	}

	host::Dispatcher& Dispatcher() { return Host().GetDispatcher(); }

	InterfacePtr<IScript> Element(int32 n)
	{
		InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
		InterfacePtr<IScript> style;
		// Fetches the n-th style with a default RequestContext, through the same path a script
		// uses.
		EXPECT_EQ(Dispatcher().GetElement(workspace.get(), c_ParvoStyle, n, RequestContext(), style), kSuccess);
		return style;
	}

	const RequestContext fContext;
};

TEST_F(StyleEndToEndTest, AScriptListsTheStylesReadsAnAttributeAndChangesIt)
{
	BeginAudit();
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	int32 count = 0;
	// ASSERT stops the test here, because the loop below depends on the count.
	ASSERT_EQ(Dispatcher().CountElements(workspace.get(), c_ParvoStyle, fContext, count), kSuccess);
	ASSERT_EQ(count, 2);
	std::vector<ScriptData> names;
	for (int32 n = 0; n < count; ++n) {
		InterfacePtr<IScript> style = Element(n);
		ASSERT_TRUE(style);
		ScriptData name;
		EXPECT_EQ(Dispatcher().GetProperty(style.get(), PropertyNamed("name"), fContext, name), kSuccess);
		names.push_back(name);
	}
	// The order follows the order in which SetUp added the styles.
	EXPECT_THAT(names, ElementsAre(values::String("Body"), values::String("Head")));

	InterfacePtr<IScript> body = Element(0);
	const ScriptID maximumFontSize = PropertyNamed("maximumFontSize");
	// The resource definitions must map the script name to the same ID as the attribute table.
	EXPECT_EQ(maximumFontSize, ScriptID('mafs'));
	ScriptData value;
	EXPECT_EQ(Dispatcher().GetProperty(body.get(), maximumFontSize, fContext, value), kSuccess);
	EXPECT_EQ(value, values::Real(fStyleSpec.fAttributes[companion::kFS].fMax.GetValue()));

	// After the set, both the stored style and a fresh get must show 30.
	EXPECT_EQ(Dispatcher().SetProperty(body.get(), maximumFontSize, values::Real(30), fContext), kSuccess);
	companion::StyleDescription expected = fStyleSpec;
	expected.fAttributes[companion::kFS].fMax = 30;
	EXPECT_EQ(Stored(fStyle), DescribeStyle(expected));
	EXPECT_EQ(Dispatcher().GetProperty(body.get(), maximumFontSize, fContext, value), kSuccess);
	EXPECT_EQ(value, values::Real(30));
}

TEST_F(StyleEndToEndTest, TheHostRefusesWritingAStepAndReadingAWriteOnlyValue)
{
	BeginAudit();
	InterfacePtr<IScript> body = Element(0);
	host::calllog::Clear();
	// The host refuses both before the provider runs, so no companion interface is called.
	EXPECT_EQ(Dispatcher().SetProperty(body.get(), PropertyNamed("fontSizeStep"), values::Real(2), fContext),
		kPropertyReadOnlyError);
	ScriptData value;
	EXPECT_EQ(Dispatcher().GetProperty(body.get(), 'cwsi', fContext, value), kPropertyWriteOnlyError);
	EXPECT_THAT(Calls("IParvo"), IsEmpty());

	// A write-only value can still be written through the dispatcher.
	EXPECT_EQ(Dispatcher().SetProperty(body.get(), 'cwsi', values::Real(0.5), fContext), kSuccess);
	companion::StyleDescription expected = fStyleSpec;
	expected.fWriteOnly[companion::kCwsi] = 0.5;
	EXPECT_EQ(Stored(fStyle), DescribeStyle(expected));
}

TEST_F(StyleEndToEndTest, AValueOfTheWrongKindReachesTheScriptAsInvalid)
{
	BeginAudit();
	InterfacePtr<IScript> body = Element(0);
	// A string for a real and a real for the name are both refused, and the style stays as seeded.
	EXPECT_EQ(Dispatcher().SetProperty(body.get(), 'mafs', values::String("large"), fContext),
		kInvalidScriptValueError);
	EXPECT_EQ(Dispatcher().SetProperty(body.get(), 'pnam', values::Real(1), fContext), kInvalidScriptValueError);
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

}  // namespace
