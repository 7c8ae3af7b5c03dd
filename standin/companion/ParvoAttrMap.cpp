// IParvoAttrMap on a copyfit text attribute: its entries, in the order they were first set.
#include <memory>

#include "CPMUnknown.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "IParvoAttrMap.h"
#include "host/Testing.h"

namespace companion {

// Walks a copy of the entries taken when it was made, so that it stays valid whatever becomes of
// the attribute. Handed out only through a shared pointer made for this class, whose deleter
// destroys it as what it is.
class ParvoAttrMapIterator final : public AttrMapIterator {
public:
	explicit ParvoAttrMapIterator(AttrEntries entries) : fEntries(std::move(entries)), fNext(0) {}

	bool16 Next() override;
	void GetEntry(int32* key, PMReal* value) const override;

private:
	AttrEntries fEntries;
	size_t fNext;  // one past the entry it stands on
};

bool16 ParvoAttrMapIterator::Next()
{
	LogCall("AttrMapIterator::Next");
	host::faults::Hit(faultpoints::kIteratorNext);
	if (fNext >= fEntries.size())
		return kFalse;
	++fNext;
	return kTrue;
}

// Before the first Next, or given nowhere to write, it writes nothing: it has no answer to say so.
void ParvoAttrMapIterator::GetEntry(int32* key, PMReal* value) const
{
	LogCall("AttrMapIterator::GetEntry");
	host::faults::Hit(faultpoints::kIteratorGetEntry);
	if (fNext == 0 || key == nil || value == nil)
		return;
	*key = fEntries[fNext - 1].first;
	*value = fEntries[fNext - 1].second;
}

class ParvoAttrMap : public CPMUnknown<IParvoAttrMap> {
public:
	explicit ParvoAttrMap(IPMUnknown* boss) : CPMUnknown<IParvoAttrMap>(boss), fKey(host::Boss::From(boss)) {}
	virtual ~ParvoAttrMap() { Store::Get().Forget(fKey); }

	AttrMapIteratorPtr GetEntryIterator() const override;
	void SetEntry(const int32& key, const PMReal& value) override;

private:
	// The boss, kept for the destructor, when the boss may no longer answer for itself.
	const IPMUnknown* fKey;
};

AttrMapIteratorPtr ParvoAttrMap::GetEntryIterator() const
{
	LogCall("IParvoAttrMap::GetEntryIterator");
	host::faults::Hit(faultpoints::kGetEntryIterator);
	return std::make_shared<ParvoAttrMapIterator>(Store::Get().Attributes(fKey));
}

void ParvoAttrMap::SetEntry(const int32& key, const PMReal& value)
{
	LogCall("IParvoAttrMap::SetEntry", std::to_string(key) + ", " + FormatReal(value));
	host::faults::Hit(faultpoints::kSetEntry);
	AttrEntries& entries = Store::Get().Attributes(fKey);
	for (auto& entry : entries) {
		if (entry.first == key) {
			entry.second = value;
			return;
		}
	}
	entries.emplace_back(key, value);
}

}  // namespace companion

host::ImplementationRecord companion::ParvoAttrMapRecord()
{
	return MakeImplementationRecord<ParvoAttrMap>(kParvoAttrMapImpl);
}
