// ICommand of the modify-style command: applies to its style what was set on its data
// (IParvoStyleCmdData), and nothing else.
#include "CPMUnknown.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "ICommand.h"
#include "host/Testing.h"

namespace companion {

// The command state starts as kNotDone. It is only stored and returned here, and Do leaves it as
// it was.
class ModifyStyleCmd : public CPMUnknown<ICommand> {
public:
	explicit ModifyStyleCmd(IPMUnknown* boss) : CPMUnknown<ICommand>(boss), fState(kNotDone) {}
	virtual ~ModifyStyleCmd() {}

	CommandState GetCommandState() const override { return fState; }
	ErrorCode Do() override;
	void SetCommandState(CommandState state) override { fState = state; }

private:
	CommandState fState;
};

// An empty optional leaves the target as it was.
template <class T>
static void ApplyIfSet(const std::optional<T>& value, T& target)
{
	if (value)
		target = *value;
}

// Finds the record of this boss, which CreateModifyStyleCmd gave a style and the data setters
// filled. FindStyle creates nothing, so a style the Store has never seen gives kFailure. Only the
// slots that were set overwrite the description. For example, if only SetMinFS(6) was called, only
// fAttributes[kFS].fMin becomes 6, and fStep is never touched.
ErrorCode ModifyStyleCmd::Do()
{
	LogCall("ModifyStyleCmd::Do");
	// The fault point is checked before the Store is read, so an armed error leaves the style
	// unchanged.
	if (std::optional<ErrorCode> failure = host::faults::HitAsError(faultpoints::kModifyStyleCmdDo))
		return *failure;
	Store& store = Store::Get();
	const CommandRecord& command = store.Command(host::Boss::From(this));
	StyleRecord* style = store.FindStyle(command.fStyle);
	if (style == nil)
		return kFailure;
	StyleDescription& description = style->fDescription;
	ApplyIfSet(command.fName, description.fName);
	for (int i = 0; i < kWriteOnlyCount; ++i)
		ApplyIfSet(command.fWriteOnly[i], description.fWriteOnly[i]);
	for (int i = 0; i < kAttributeCount; ++i) {
		ApplyIfSet(command.fMin[i], description.fAttributes[i].fMin);
		ApplyIfSet(command.fMax[i], description.fAttributes[i].fMax);
	}
	return kSuccess;
}

}  // namespace companion

host::ImplementationRecord companion::ModifyStyleCmdRecord()
{
	return MakeImplementationRecord<ModifyStyleCmd>(kParvoModifyStyleCmdImpl);
}
