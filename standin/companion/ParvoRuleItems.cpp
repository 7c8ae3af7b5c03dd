// IParvoRuleItems on a copyfit rule: its named data items, in item order.
#include "CPMUnknown.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "IParvoRuleItems.h"
#include "ObjectModel.h"
#include "host/Testing.h"

namespace companion {

class ParvoRuleItems : public CPMUnknown<IParvoRuleItems> {
public:
	explicit ParvoRuleItems(IPMUnknown* boss) : CPMUnknown<IParvoRuleItems>(boss) {}
	virtual ~ParvoRuleItems() {}

	void GetItem(const PMString& name, ScriptData& aux, ScriptData& value, uint8& found) const override;
	void GetItemNames(std::vector<PMString>& names) const override;

private:
	const std::vector<RuleItem>& Items() const { return Store::Get().Rule(GetUIDRef(this)).fDescription.fItems; }
};

void ParvoRuleItems::GetItem(const PMString& name, ScriptData& aux, ScriptData& value, uint8& found) const
{
	// The outputs as the caller hands them in: the caller is to start from empty values and 0.
	LogCall("IParvoRuleItems::GetItem", FormatString(name) + ", " + FormatValue(aux) + ", " + FormatValue(value) +
		", " + std::to_string(found));
	// Throwing kinds throw; an armed null or error makes the companion find no such item (a
	// listed name whose item went in the meantime), leaving all three outputs as they were.
	if (host::faults::Hit(faultpoints::kGetItem))
		return;
	const std::vector<RuleItem>& items = Items();
	for (size_t i = 0; i < items.size(); ++i) {
		if (items[i].fName != name)
			continue;
		aux.SetInt32(static_cast<int32>(i));
		value = items[i].fValue;
		found = 1;
		return;
	}
}

void ParvoRuleItems::GetItemNames(std::vector<PMString>& names) const
{
	LogCall("IParvoRuleItems::GetItemNames");
	host::faults::Hit(faultpoints::kGetItemNames);
	for (const RuleItem& item : Items())
		names.push_back(item.fName);
}

}  // namespace companion

host::ImplementationRecord companion::ParvoRuleItemsRecord()
{
	return MakeImplementationRecord<ParvoRuleItems>(kParvoRuleItemsImpl);
}
