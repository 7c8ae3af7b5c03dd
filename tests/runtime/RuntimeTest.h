// What the run-time library's tests share: test IDs, a registration helper, small test
// implementations, a request, and the fixture that starts every test from an empty session.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CPMUnknown.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "ObjectModel.h"

#include "host/Session.h"
#include "host/Testing.h"

namespace rt {

constexpr PluginID kTestPlugin = 0x7E0000;

// An interface that test parts serve under several IIDs; a part tells which implementation it is.
class ITestPart : public IPMUnknown {
public:
	virtual ImplementationID GetImpl() const = 0;
};

constexpr PMIID IID_ITESTA = 0x7E0001;
constexpr PMIID IID_ITESTB = 0x7E0002;
constexpr PMIID IID_ITESTC = 0x7E0003;

// A part that logs its making and freeing ("make 0x.." / "free 0x..") in host::calllog.
template <ImplementationID kImpl>
class TestPart : public CPMUnknown<ITestPart> {
public:
	explicit TestPart(IPMUnknown* boss) : CPMUnknown<ITestPart>(boss) { host::calllog::Record("make " + Hex(kImpl)); }
	virtual ~TestPart() { host::calllog::Record("free " + Hex(kImpl)); }
	ImplementationID GetImpl() const override { return kImpl; }

	static std::string Hex(uint32 id)
	{
		char text[16];
		std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
		return text;
	}
};

template <class T>
IPMUnknown* Make(IPMUnknown* boss)
{
	return new T(boss);
}

template <class T>
void Unmake(IPMUnknown* object)
{
	delete static_cast<T*>(object);
}

template <class T>
void Register(ImplementationID impl)
{
	host::Session::Get().RegisterImplementation(
		{kTestPlugin, impl, Make<T>, Unmake<T>, nullptr, nullptr, nullptr, nullptr});
}

inline void AddClass(ClassID id, ClassID parent, std::vector<std::pair<PMIID, ImplementationID>> pairs)
{
	host::ClassDescription description;
	description.id = id;
	description.parent = parent;
	description.interfaces = std::move(pairs);
	host::Session::Get().AddClass(description);
}

// A request as the host hands it to a provider; its answers are kept by property.
class TestRequest final : public IScriptRequestData {
public:
	explicit TestRequest(bool put = false, const RequestContext& context = RequestContext())
		: fPut(put), fContext(context) {}

	ErrorCode ExtractRequestValue(const ScriptID& id, ScriptData& data) const override
	{
		auto found = fValues.find(id);
		if (found == fValues.end())
			return kFailure;
		data = found->second;
		return kSuccess;
	}
	bool16 HasRequestValue(const ScriptID& id) const override { return fValues.count(id) != 0; }
	ErrorCode AppendReturnValue(IScript*, const ScriptID& id, const ScriptData& data) override
	{
		fReturned.emplace_back(id, data);
		return kSuccess;
	}
	ScriptID GetDesiredObjectType() const override { return kInvalidScriptID; }
	bool16 IsGetRequest() const override { return !fPut; }
	bool16 IsPutRequest() const override { return fPut; }
	const RequestContext& GetContext() const override { return fContext; }
	void SetRequestError(const ScriptID&, ErrorCode) override {}

	void SetValue(const ScriptID& id, const ScriptData& value) { fValues[id] = value; }
	const std::vector<std::pair<ScriptID, ScriptData>>& Returned() const { return fReturned; }

private:
	bool fPut;
	RequestContext fContext;
	std::map<ScriptID, ScriptData> fValues;
	std::vector<std::pair<ScriptID, ScriptData>> fReturned;
};

// Every test starts from an empty session and leaves none behind.
class RuntimeTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		host::Session::Get().Reset();
		host::faults::Clear();
		host::calllog::Clear();
	}
	void TearDown() override
	{
		host::faults::Clear();
		host::Session::Get().Reset();
	}
};

}  // namespace rt
