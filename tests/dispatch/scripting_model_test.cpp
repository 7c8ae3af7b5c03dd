// The scripting model's own rules: what contradicts an earlier declaration, name lookups, base
// types, and routing by version and base type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptingModel.h"

namespace {

using host::kAccessReadOnly;
using host::kAccessReadWrite;
using host::ScriptingModel;
using testing::ElementsAre;

// kLatest is the largest int32, used as the open upper end of a version range.
constexpr ScriptVersion kLatest = 0x7FFFFFFF;

class ScriptingModelTest : public testing::Test {
protected:
	void SetUp() override
	{
		// In the fixture 'spru' has base 'prul', and 'prul' has base 'rule'; 'rule' and 'styl'
		// have base 0, which the tests treat as no base.
		fModel.AddObjectType({'rule', "rule", "rules", 0, 0});
		fModel.AddObjectType({'prul', "paragraph rule", "paragraph rules", 0xBA421, 'rule'});
		fModel.AddObjectType({'spru', "keep-together rule", "keep-together rules", 0xBA424, 'prul'});
		fModel.AddObjectType({'styl', "style", "styles", 0xBA420, 0});
	}

	ScriptingModel fModel;
};

TEST_F(ScriptingModelTest, NameLookupsAcceptSingularAndPluralNames)
{
	// Both the singular and the plural name find the type, but a part of a name such as
	// "paragraph" finds nothing; a lookup by class finds 'prul', and one by kInvalidClass finds
	// nothing.
	ASSERT_NE(fModel.FindObjectTypeByName("paragraph rule"), nil);
	EXPECT_EQ(fModel.FindObjectTypeByName("paragraph rule")->type, ScriptID('prul'));
	ASSERT_NE(fModel.FindObjectTypeByName("paragraph rules"), nil);
	EXPECT_EQ(fModel.FindObjectTypeByName("paragraph rules")->type, ScriptID('prul'));
	EXPECT_EQ(fModel.FindObjectTypeByName("paragraph"), nil);
	ASSERT_NE(fModel.FindObjectTypeOfClass(0xBA421), nil);
	EXPECT_EQ(fModel.FindObjectTypeOfClass(0xBA421)->type, ScriptID('prul'));
	EXPECT_EQ(fModel.FindObjectTypeOfClass(kInvalidClass), nil);
}

TEST_F(ScriptingModelTest, ATypeIsAKindOfItselfAndOfEveryBase)
{
	// IsKindOf walks up the base chain from 'spru' to 'prul' and then to 'rule', never downward
	// ('rule' is not a 'prul') nor across to 'styl'. A type the model has never seen is still a
	// kind of itself.
	EXPECT_TRUE(fModel.IsKindOf('spru', 'spru'));
	EXPECT_TRUE(fModel.IsKindOf('spru', 'prul'));
	EXPECT_TRUE(fModel.IsKindOf('spru', 'rule'));
	EXPECT_FALSE(fModel.IsKindOf('rule', 'prul'));
	EXPECT_FALSE(fModel.IsKindOf('spru', 'styl'));
	EXPECT_TRUE(fModel.IsKindOf('undc', 'undc'));
}

TEST_F(ScriptingModelTest, ContradictionsAreRefusedAndRepetitionsAccepted)
{
	// Repeating an identical declaration succeeds. Three changes are refused: another base, a name
	// already used ("rules" is the plural of 'rule'), and a class that 'styl' already has.
	EXPECT_TRUE(fModel.AddObjectType({'prul', "paragraph rule", "paragraph rules", 0xBA421, 'rule'}));
	EXPECT_FALSE(fModel.AddObjectType({'prul', "paragraph rule", "paragraph rules", 0xBA421, 0}));
	EXPECT_FALSE(fModel.AddObjectType({'frul', "rules", "frame rules", 0, 'rule'}));
	EXPECT_FALSE(fModel.AddObjectType({'frul', "frame rule", "frame rules", 0xBA420, 'rule'}));
	// A base of its own base would make a cycle.
	EXPECT_TRUE(fModel.AddObjectType({'cycl', "cycle", "cycles", 0, 'cyc2'}));
	// 'cycl' may name an undeclared base, but then 'cyc2' with base 'cycl' would close a loop and
	// is refused; none of the refused adds changes the first 'prul' declaration.
	EXPECT_FALSE(fModel.AddObjectType({'cyc2', "cycle 2", "cycles 2", 0, 'cycl'}));
	EXPECT_EQ(fModel.FindObjectType('prul')->baseType, ScriptID('rule'));

	// Properties keep the same rule: the same ID, name and value type may be repeated, but another
	// value type, or a second ID under the same name, is refused.
	EXPECT_TRUE(fModel.AddProperty({'pnam', "name", 'TEXT'}));
	EXPECT_TRUE(fModel.AddProperty({'pnam', "name", 'TEXT'}));
	EXPECT_FALSE(fModel.AddProperty({'pnam', "name", 'long'}));
	EXPECT_FALSE(fModel.AddProperty({'pnm2', "name", 'TEXT'}));
	EXPECT_EQ(fModel.FindPropertyByName("name")->valueType, ScriptID('TEXT'));

	// A second name for the same enum type is refused, as is another owning type for the same
	// enumerator or the same name under another ID.
	EXPECT_TRUE(fModel.AddEnumType({'enmt', "colour"}));
	EXPECT_FALSE(fModel.AddEnumType({'enmt', "color"}));
	EXPECT_TRUE(fModel.AddEnumerator({'red ', "red", 'enmt'}));
	EXPECT_FALSE(fModel.AddEnumerator({'red ', "red", 'othr'}));
	EXPECT_FALSE(fModel.AddEnumerator({'rouj', "red", 'enmt'}));

	// An identical provider entry may repeat, and a second provider may take a disjoint range
	// (60..kLatest). The same entry with other access is refused, as are 59..60, which overlaps
	// both ranges, and the reversed 61..60. The derived 'prul' may overlap its base's range.
	EXPECT_TRUE(fModel.AddProviderProperty(0x10, 50, 59, 'rule', 'pnam', kAccessReadWrite));
	EXPECT_TRUE(fModel.AddProviderProperty(0x10, 50, 59, 'rule', 'pnam', kAccessReadWrite));
	EXPECT_TRUE(fModel.AddProviderProperty(0x11, 60, kLatest, 'rule', 'pnam', kAccessReadWrite));
	EXPECT_FALSE(fModel.AddProviderProperty(0x10, 50, 59, 'rule', 'pnam', kAccessReadOnly));
	EXPECT_FALSE(fModel.AddProviderProperty(0x12, 59, 60, 'rule', 'pnam', kAccessReadWrite));
	EXPECT_FALSE(fModel.AddProviderProperty(0x12, 61, 60, 'styl', 'pnam', kAccessReadWrite));
	EXPECT_TRUE(fModel.AddProviderProperty(0x12, 50, 59, 'prul', 'pnam', kAccessReadOnly));
	// The refused read-only entry left the 50..59 route read-write.
	EXPECT_EQ(fModel.RouteProperty('rule', 'pnam', 59)->access, kAccessReadWrite);
}

TEST_F(ScriptingModelTest, RoutesFollowVersionsAndBaseTypesWithTheNearestTypeFirst)
{
	// For 'adjs', versions 50..59 of 'rule' go to 0x10 and 60 on go to 0x11, while 'prul' declares
	// its own provider 0x12 from 50 on.
	fModel.AddProviderProperty(0x10, 50, 59, 'rule', 'adjs', kAccessReadWrite);
	fModel.AddProviderProperty(0x11, 60, kLatest, 'rule', 'adjs', kAccessReadWrite);
	fModel.AddProviderProperty(0x12, 50, kLatest, 'prul', 'adjs', kAccessReadOnly);
	struct Case { ScriptID type; ScriptVersion version; ClassID boss; };
	// 'spru' has no entry of its own, so at 65 it takes the route of 'prul', its nearest base
	// (0x12), ahead of the 0x11 route of 'rule'.
	const Case cases[] = {
		{'rule', 50, 0x10}, {'rule', 59, 0x10}, {'rule', 60, 0x11}, {'rule', kLatest, 0x11},
		{'prul', 55, 0x12}, {'spru', 65, 0x12},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.type.Get() << " " << c.version);
		const auto route = fModel.RouteProperty(c.type, 'adjs', c.version);
		ASSERT_TRUE(route.has_value());
		EXPECT_EQ(route->providerBoss, c.boss);
	}
	// There is no route below the first range (49), none for a type outside the chain ('styl'),
	// and none for a property that no provider declares.
	EXPECT_FALSE(fModel.RouteProperty('rule', 'adjs', 49).has_value());
	EXPECT_FALSE(fModel.RouteProperty('styl', 'adjs', 60).has_value());
	EXPECT_FALSE(fModel.RouteProperty('rule', 'pnam', 60).has_value());
}

TEST_F(ScriptingModelTest, CollectionsAndObjectsRouteThroughBaseTypes)
{
	fModel.AddProviderObject(0x20, 50, kLatest, 'rule');
	fModel.AddProviderCollection(0x21, 50, kLatest, 'rule', 'styl');
	fModel.AddProviderCollection(0x22, 50, kLatest, 'prul', 'rule');
	fModel.AddProviderCollection(0x23, 50, 59, 'prul', 'styl');
	EXPECT_EQ(fModel.RouteObject('spru', 60), std::optional<ClassID>(0x20));
	EXPECT_FALSE(fModel.RouteObject('styl', 60).has_value());
	// For 'spru' at 60 the 'styl' collection of 'prul' ended at 59, so the route falls back to
	// 0x21 of 'rule'; at 55 the nearer 'prul' entry 0x23 wins.
	EXPECT_EQ(fModel.RouteCollection('spru', 'styl', 60), std::optional<ClassID>(0x21));
	EXPECT_EQ(fModel.RouteCollection('spru', 'styl', 55), std::optional<ClassID>(0x23));
	// Only 'prul' declares a 'rule' collection, and routing from 'rule' does not look down at
	// derived types.
	EXPECT_FALSE(fModel.RouteCollection('rule', 'rule', 60).has_value());
	// ElementTypesOf gathers the element types of the type and of all its bases: 'spru' gets
	// 'rule' and 'styl' through 'prul' and 'rule', with 'styl' listed once.
	EXPECT_THAT(fModel.ElementTypesOf('spru'), ElementsAre(ScriptID('rule'), ScriptID('styl')));
	EXPECT_THAT(fModel.ElementTypesOf('rule'), ElementsAre(ScriptID('styl')));
	EXPECT_THAT(fModel.ProviderBosses(), ElementsAre(0x20u, 0x21u, 0x22u, 0x23u));
}

TEST_F(ScriptingModelTest, ClearForgetsEverything)
{
	fModel.AddProperty({'pnam', "name", 'TEXT'});
	fModel.AddProviderObject(0x20, 50, kLatest, 'rule');
	// After Clear, 'rule' can be declared again with a class it did not have before, so no earlier
	// declaration still constrains it.
	fModel.Clear();
	EXPECT_EQ(fModel.FindObjectType('rule'), nil);
	EXPECT_EQ(fModel.FindProperty('pnam'), nil);
	EXPECT_TRUE(fModel.ProviderBosses().empty());
	EXPECT_TRUE(fModel.AddObjectType({'rule', "rule", "rules", 0xBA421, 0}));
}

}  // namespace
