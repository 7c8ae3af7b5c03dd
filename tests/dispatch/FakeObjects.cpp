// The fakes' implementations: a script object whose type is set by the test, and a provider that
// reports every call to FakeProviderState.
#include "FakeObjects.h"

#include <cstdio>
#include <new>

#include "CPMUnknown.h"
#include "IScriptProvider.h"
#include "IScriptRequestData.h"
#include "ObjectModel.h"
#include "host/Session.h"

namespace dispatchtest {

namespace {

// These implementation IDs register the two fakes. RegisterFakes also uses them to map each fake
// class's interface to its implementation.
constexpr ImplementationID kFakeScriptImpl = 0xFA000001;
constexpr ImplementationID kFakeProviderImpl = 0xFA000002;

// The object's type is whatever SetObjectType last stored. It reports no database, no parent and
// no deletion.
class FakeScript final : public CPMUnknown<IScript> {
public:
	explicit FakeScript(IPMUnknown* boss) : CPMUnknown<IScript>(boss) {}

	ScriptID GetObjectScriptID() const override { return fType; }
	bool16 IsObjectType(const ScriptID& type) const override { return type == fType; }
	void SetObjectType(const ScriptID& type) override { fType = type; }
	IDataBase* GetOwnerDataBase() const override { return nil; }
	IPMUnknown* QueryParentAs(const PMIID&, const RequestContext&) const override { return nil; }
	bool16 HasBeenDeleted() const override { return kFalse; }

private:
	ScriptID fType;
};

// Every provider entry appends a line to Fake().calls and answers the error code the test stored
// in Fake().
class FakeProvider final : public CPMUnknown<IScriptProvider> {
public:
	explicit FakeProvider(IPMUnknown* boss) : CPMUnknown<IScriptProvider>(boss) {}

	ErrorCode HandleMethod(ScriptID methodID, IScriptRequestData* data, IScript*) override
	{
		Record("HandleMethod", methodID, data);
		return Fake().method;
	}

	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override
	{
		Record("AccessProperty", propID, data);
		// On a put, the request's value is copied into putValue, where tests compare it.
		if (data->IsPutRequest())
			data->ExtractRequestValue(propID, Fake().putValue);
		// With appendForOtherObject set, a new script of the same type receives the appended
		// values, so the request holds values for an object other than the one asked about.
		InterfacePtr<IScript> other = Fake().appendForOtherObject ? NewScript(script->GetObjectScriptID()) : InterfacePtr<IScript>();
		IScript* answered = other ? other.get() : script;
		// Values are appended valuesToAppend times, and only on get requests.
		for (int i = 0; data->IsGetRequest() && i < Fake().valuesToAppend; ++i)
			data->AppendReturnValue(answered, propID, Fake().value);
		// The throw comes after appending, so the request already holds the values, including any
		// object reference, when the exception leaves.
		if (Fake().throwInAccess)
			throw std::bad_alloc();
		return Fake().access;
	}

	ErrorCode PreAccessProperty(ScriptID propID, IScriptRequestData* data, IScript*) override
	{
		Record("PreAccessProperty", propID, data);
		return Fake().pre;
	}

	ErrorCode PostAccessProperty(ScriptID propID, IScriptRequestData* data, IScript*) override
	{
		Record("PostAccessProperty", propID, data);
		return Fake().post;
	}

	int32 GetNumObjects(const IScriptRequestData* data, IScript*) override
	{
		Record("GetNumObjects", data->GetDesiredObjectType(), data);
		Fake().desiredType = data->GetDesiredObjectType();
		return Fake().numObjects;
	}

	ErrorCode AppendNthObject(const IScriptRequestData* data, IScript*, int32 n, ScriptList& objects) override
	{
		// n is logged in the ID slot as hex, so n = 2 appears as 0x2.
		Record("AppendNthObject", static_cast<uint32>(n), data);
		Fake().desiredType = data->GetDesiredObjectType();
		// objectsToAppend new scripts of the desired type are appended whatever n is, and then the
		// stored error code is returned.
		for (int i = 0; i < Fake().objectsToAppend; ++i)
			objects.push_back(NewScript(data->GetDesiredObjectType()));
		return Fake().append;
	}

private:
	void Record(const char* call, ScriptID id, const IScriptRequestData* data) const
	{
		const char* kind = data->IsGetRequest() ? "get" : data->IsPutRequest() ? "put" : "neither";
		char text[128];
		// Each line holds the implementation's class in hex, the call name, the ID in hex and the
		// request kind. For kFakeProviderBoss it begins "0xFA000201".
		std::snprintf(text, sizeof text, "0x%X %s 0x%X %s", GetClass(this), call, id.Get(), kind);
		Fake().calls.push_back(text);
	}
};

template <class T>
IPMUnknown* Create(IPMUnknown* boss) { return new (std::nothrow) T(boss); }
template <class T>
void Destroy(IPMUnknown* object) { delete static_cast<T*>(object); }
template <class T>
size_t Size() { return sizeof(T); }

template <class T>
void Register(ImplementationID impl)
{
	// Both fakes are registered under plugin ID 0xFA000000, and the last three fields are left
	// nil.
	host::Session::Get().RegisterImplementation({0xFA000000, impl, Create<T>, Destroy<T>, Size<T>, nil, nil, nil});
}

}  // namespace

FakeProviderState& Fake()
{
	// A function-local static gives a single state shared by every provider instance and every
	// test.
	static FakeProviderState state;
	return state;
}

void RegisterFakes()
{
	// The state is reset before registering, so each test starts from the defaults in
	// FakeProviderState.
	Fake() = FakeProviderState();
	Register<FakeScript>(kFakeScriptImpl);
	Register<FakeProvider>(kFakeProviderImpl);
	host::Session& session = host::Session::Get();
	session.AddClass({kFakeScriptBoss, kInvalidClass, {{IID_ISCRIPT, kFakeScriptImpl}}});
	// Both provider classes use the same implementation and record into the same state. The class
	// printed in each line tells them apart.
	session.AddClass({kFakeProviderBoss, kInvalidClass, {{IID_ISCRIPTPROVIDER, kFakeProviderImpl}}});
	session.AddClass({kOtherFakeProviderBoss, kInvalidClass, {{IID_ISCRIPTPROVIDER, kFakeProviderImpl}}});
}

InterfacePtr<IScript> NewScript(ScriptID type)
{
	// The InterfacePtr adopts the reference from CreateBoss. If creation fails, nil is returned
	// and the type is never set.
	InterfacePtr<IScript> script(static_cast<IScript*>(host::Session::Get().CreateBoss(kFakeScriptBoss, IID_ISCRIPT)));
	if (script)
		script->SetObjectType(type);
	return script;
}

}  // namespace dispatchtest
