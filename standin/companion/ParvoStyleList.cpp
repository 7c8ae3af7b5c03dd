// IParvoStyleList on a workspace: its copyfit styles and its current style.
#include "CPMUnknown.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "IParvoStyleList.h"
#include "ObjectModel.h"

namespace companion {

// Answers the copyfit style list of the workspace this boss belongs to.
class ParvoStyleList : public CPMUnknown<IParvoStyleList> {
public:
	explicit ParvoStyleList(IPMUnknown* boss) : CPMUnknown<IParvoStyleList>(boss) {}
	virtual ~ParvoStyleList() {}

	int32 GetStyleCount() const override;
	UID GetNthStyleUID(int32 n) const override;
	UID GetCurrentStyleUID() const override;

private:
	// The record is looked up in the companion store on every call, so each answer reflects the
	// store's current state rather than a copy taken at construction.
	const WorkspaceRecord& Record() const { return Store::Get().Workspace(GetUIDRef(this)); }
};

int32 ParvoStyleList::GetStyleCount() const
{
	LogCall("IParvoStyleList::GetStyleCount");
	return static_cast<int32>(Record().fStyles.size());
}

UID ParvoStyleList::GetNthStyleUID(int32 n) const
{
	LogCall("IParvoStyleList::GetNthStyleUID", std::to_string(n));
	const std::vector<UID>& styles = Record().fStyles;
	// A negative or too-large index answers kInvalidUID: with three styles, n = 3 or n = -1 both
	// miss.
	if (n < 0 || n >= static_cast<int32>(styles.size()))
		return kInvalidUID;
	return styles[n];
}

UID ParvoStyleList::GetCurrentStyleUID() const
{
	LogCall("IParvoStyleList::GetCurrentStyleUID");
	// The stored current style is returned as is; it is not checked against fStyles.
	return Record().fCurrentStyle;
}

}  // namespace companion

host::ImplementationRecord companion::ParvoStyleListRecord()
{
	return MakeImplementationRecord<ParvoStyleList>(kParvoStyleListImpl);
}
