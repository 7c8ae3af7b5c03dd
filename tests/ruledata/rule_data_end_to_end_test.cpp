// Rule-data items through the host's dispatcher, the loaded module and its resource definitions:
// a script lists a rule's items, reads one, writes its value and lists them again.
#include <gmock/gmock.h>

#include "HostErrorCodes.h"
#include "RuleDataTest.h"
#include "ScriptValues.h"
#include "ScriptingModel.h"
#include "host/Testing.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using values::Enum;
using values::Real;
using values::String;

using RuleDataEndToEndTest = RuleDataTest;

TEST_F(RuleDataEndToEndTest, AScriptListsAnItemReadsItWritesItsValueAndListsAgain)
{
	BeginAudit();
	host::Dispatcher& dispatcher = Host().GetDispatcher();
	const RequestContext context;
	InterfacePtr<IScript> rule = ScriptOf(Ref(fRule));

	int32 count = 0;
	// The dispatcher's count reaches the provider and gives 3 for A, B and C.
	ASSERT_EQ(dispatcher.CountElements(rule.get(), c_ParvoRuleData, context, count), kSuccess);
	EXPECT_EQ(count, 3);
	std::vector<std::string> names;
	for (int32 n = 0; n < count; ++n) {
		InterfacePtr<IScript> item;
		ASSERT_EQ(dispatcher.GetElement(rule.get(), c_ParvoRuleData, n, context, item), kSuccess);
		EXPECT_EQ(item->GetObjectScriptID(), ScriptID(c_ParvoRuleData));
		ScriptData name;
		EXPECT_EQ(dispatcher.GetProperty(item.get(), p_Name, context, name), kSuccess);
		// Describe renders each name as a string value, such as string "A".
		names.push_back(Describe(name));
	}
	EXPECT_THAT(names, ElementsAre("string \"A\"", "string \"B\"", "string \"C\""));
	InterfacePtr<IScript> beyond;
	// Index 3 equals the count, one past the last item, and the index error comes back through the
	// dispatcher.
	EXPECT_EQ(dispatcher.GetElement(rule.get(), c_ParvoRuleData, count, context, beyond), kIndexOutOfRangeError);

	InterfacePtr<IScript> item;
	ASSERT_EQ(dispatcher.GetElement(rule.get(), c_ParvoRuleData, 1, context, item), kSuccess);
	ScriptData value;
	EXPECT_EQ(dispatcher.GetProperty(item.get(), p_ParvoRuleDataType, context, value), kSuccess);
	// B holds real 2.5, so its kind reads as 'terl'.
	EXPECT_EQ(value, Enum('terl'));
	EXPECT_EQ(dispatcher.GetProperty(item.get(), p_ParvoRuleDataValue, context, value), kSuccess);
	EXPECT_EQ(value, Real(2.5));

	// The write reaches the rule through the item's snapshot name "B"; only B changes, to string
	// "wide", and A and C keep their values.
	EXPECT_EQ(dispatcher.SetProperty(item.get(), p_ParvoRuleDataValue, String("wide"), context), kSuccess);
	EXPECT_EQ(ItemsText(fRule), "A=int32 1 B=string \"wide\" C=string \"three\"");
	// The host refuses the read-only properties before the provider sees them.
	host::calllog::Clear();
	// The log was cleared just before, so its emptiness shows that the provider saw neither
	// refused write.
	EXPECT_EQ(dispatcher.SetProperty(item.get(), p_Name, String("Z"), context), kPropertyReadOnlyError);
	EXPECT_EQ(dispatcher.SetProperty(item.get(), p_ParvoRuleDataType, Enum('test'), context), kPropertyReadOnlyError);
	EXPECT_THAT(host::calllog::Entries(), IsEmpty());
	// Items have no methods, so a 'dele' call answers kFailure.
	EXPECT_EQ(dispatcher.CallMethod(item.get(), 'dele', context), kFailure);

	// The item listed before the write keeps its snapshot; a new listing sees the new value.
	EXPECT_EQ(dispatcher.GetProperty(item.get(), p_ParvoRuleDataValue, context, value), kSuccess);
	// The item listed before the write still reads 2.5 from its snapshot.
	EXPECT_EQ(value, Real(2.5));
	InterfacePtr<IScript> again;
	ASSERT_EQ(dispatcher.GetElement(rule.get(), c_ParvoRuleData, 1, context, again), kSuccess);
	EXPECT_EQ(dispatcher.GetProperty(again.get(), p_ParvoRuleDataValue, context, value), kSuccess);
	EXPECT_EQ(value, String("wide"));
	EXPECT_EQ(dispatcher.GetProperty(again.get(), p_ParvoRuleDataType, context, value), kSuccess);
	// The kind follows the stored value: the new string value reads as 'test'.
	EXPECT_EQ(value, Enum('test'));
}

TEST_F(RuleDataEndToEndTest, ScriptsKnowTheItemTypeAndEachValueKindByName)
{
	BeginAudit();
	const host::ScriptingModel& model = host::ScriptingModel::Get();
	const host::ObjectTypeInfo* type = model.FindObjectType(c_ParvoRuleData);
	ASSERT_NE(type, nullptr);
	// The item type's script name comes from the module's resource definitions.
	EXPECT_EQ(type->name, "rule data item");
	const struct {
		ScriptID enumerator;
		const char* name;
	} names[] = {
		{'tebo', "booleanValue"}, {'test', "stringValue"}, {'teis', "shortIntegerValue"},
		{'teit', "integerValue"}, {'terl', "realValue"}, {'tefl', "fileValue"},
	};
	for (const auto& entry : names) {
		const host::EnumeratorInfo* info = model.FindEnumerator(entry.enumerator);
		ASSERT_NE(info, nullptr) << Describe(entry.enumerator);
		EXPECT_EQ(info->name, entry.name);
		// All six enumerators belong to the value-kind enumeration e_ParvoValueKind.
		EXPECT_EQ(info->enumType, ScriptID(e_ParvoValueKind));
	}
}

}  // namespace
