// The name-and-value holder on a rule-data proxy: the snapshot of one item, taken when the item
// was listed. It owns what it stores and hands out copies only, so that no caller can change a
// snapshot behind the provider's back.
#include <type_traits>

#include "CPMUnknown.h"
#include "IParvoScriptDataProxy.h"
#include "ParvoID.h"
#include "PlugIn.h"

/** The holder of a rule-data item's name and value. It has no virtual destructor: its factory
	record frees it without a virtual call. */
class ParvoScriptDataProxy final : public CPMUnknown<IParvoScriptDataProxy> {
public:
	explicit ParvoScriptDataProxy(IPMUnknown* boss) : CPMUnknown<IParvoScriptDataProxy>(boss) {}

	void Set(const PMString& name, const ScriptData& value) override;
	void Get(PMString& name, ScriptData& value) const override;
	PMString GetName() const override { return fName; }
	ScriptData GetValue() const override { return fValue; }

private:
	PMString fName;
	ScriptData fValue;
};

// Its virtual table is IParvoScriptDataProxy's alone, which declares no destructor.
static_assert(!std::has_virtual_destructor<ParvoScriptDataProxy>::value,
	"the holder is freed by its factory record without a virtual call");

namespace {

// Runs the destructor of the exact class, which destroys the value and then the name, and gives
// the object back to the host's memory.
void DestroyScriptDataProxy(IPMUnknown* object)
{
	if (object == nil)
		return;
	delete static_cast<ParvoScriptDataProxy*>(static_cast<IParvoScriptDataProxy*>(object));
}

}  // namespace

static ImplementationFactory gParvoScriptDataProxyFactory(kParvoScriptDataProxyImpl,
	PMFactory::Create<ParvoScriptDataProxy>, DestroyScriptDataProxy, PMFactory::Size<ParvoScriptDataProxy>);
ImplementationFactory* GetParvoScriptDataProxyFactory() { return &gParvoScriptDataProxyFactory; }

void ParvoScriptDataProxy::Set(const PMString& name, const ScriptData& value)
{
	fName = name;
	fValue = value;
}

void ParvoScriptDataProxy::Get(PMString& name, ScriptData& value) const
{
	name = fName;
	value = fValue;
}
