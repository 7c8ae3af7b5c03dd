// The base script providers: what each serves, the code each answers for what it does not serve,
// the fault point each asks, and the preference object of PrefsScriptProvider.
#include "CScript.h"
#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "InterfacePtr.h"
#include "RuntimeTest.h"
#include "ScriptUtils.h"

namespace {

// One boss class per provider base, plus a persistent script object and a preference object; the
// implementations below fill them.
constexpr ClassID kScriptObjectBoss = 0x7E0131;
constexpr ClassID kCScriptProviderBoss = 0x7E0132;
constexpr ClassID kRepresentProviderBoss = 0x7E0133;
constexpr ClassID kSingletonProviderBoss = 0x7E0134;
constexpr ClassID kPrefsProviderBoss = 0x7E0135;
constexpr ClassID kPrefObjectBoss = 0x7E0136;
constexpr ImplementationID kScriptImpl = 0x7E0231;
constexpr ImplementationID kCScriptProviderImpl = 0x7E0232;
constexpr ImplementationID kRepresentProviderImpl = 0x7E0233;
constexpr ImplementationID kSingletonProviderImpl = 0x7E0234;
constexpr ImplementationID kPrefsProviderImpl = 0x7E0235;
constexpr ImplementationID kProxyScriptImpl = 0x7E0236;
constexpr ImplementationID kScriptUtilsImpl = 0x7E0237;

// Four-character IDs that reach the providers only through the tests; kOtherProperty is one that
// no provider here serves.
constexpr ScriptID kObjectType = 'tobj';
constexpr ScriptID kPrefType = 'tprf';
constexpr ScriptID kPrefProperty = 'pprf';
constexpr ScriptID kOtherProperty = 'othr';

// Declares one preference: property kPrefProperty answers a new object of type kPrefType made as
// boss kPrefObjectBoss.
class TestPrefsProvider : public PrefsScriptProvider {
public:
	explicit TestPrefsProvider(IPMUnknown* boss) : PrefsScriptProvider(boss)
	{
		DefinePreference(kPrefType, kPrefProperty, kPrefObjectBoss);
	}
};

// The host's proxy maker as far as the base providers need it; it logs what it was given.
class TestScriptUtils final : public CPMUnknown<ScriptUtils> {
public:
	explicit TestScriptUtils(IPMUnknown* boss) : CPMUnknown<ScriptUtils>(boss) {}

	bool16 TestRequestContext(const RequestContext& context) const override { return context.IsLocaleIndependent(); }
	// Logs the request version, the boss class and the index, then makes the boss and stamps
	// objectType on it. When CreateBoss yields nil, no type is set and nil goes back to the
	// provider.
	IScript* CreateProxyScriptObject(const RequestContext& context, ClassID bossClass, const ScriptID& objectType,
		IScript* parent, int32 index) const override
	{
		host::calllog::Record("CreateProxyScriptObject(" + std::to_string(context.GetVersion()) + ", " +
			std::to_string(bossClass) + ", " + std::to_string(index) + ")");
		sLastParent = parent;
		auto* proxy = static_cast<IScript*>(host::Session::Get().CreateBoss(bossClass, IID_ISCRIPT));
		if (proxy != nil)
			proxy->SetObjectType(objectType);
		return proxy;
	}
	IPMUnknown* QueryWorkspace(IScript*, const RequestContext&) const override { return nil; }

	// Static, so it keeps the parent from any earlier call until the next call in the same
	// process; read it only after a call in the same test.
	static inline IScript* sLastParent = nil;
};

class ScriptProvidersTest : public rt::RuntimeTest {
protected:
	void SetUp() override
	{
		rt::RuntimeTest::SetUp();
		rt::Register<CScript>(kScriptImpl);
		rt::Register<CScriptProvider>(kCScriptProviderImpl);
		rt::Register<RepresentScriptProvider>(kRepresentProviderImpl);
		rt::Register<SingletonScriptProvider>(kSingletonProviderImpl);
		rt::Register<TestPrefsProvider>(kPrefsProviderImpl);
		rt::Register<CProxyScript>(kProxyScriptImpl);
		rt::Register<TestScriptUtils>(kScriptUtilsImpl);
		rt::AddClass(kScriptObjectBoss, kInvalidClass, {{IID_ISCRIPT, kScriptImpl}});
		rt::AddClass(kCScriptProviderBoss, kInvalidClass, {{IID_ISCRIPTPROVIDER, kCScriptProviderImpl}});
		rt::AddClass(kRepresentProviderBoss, kInvalidClass, {{IID_ISCRIPTPROVIDER, kRepresentProviderImpl}});
		rt::AddClass(kSingletonProviderBoss, kInvalidClass, {{IID_ISCRIPTPROVIDER, kSingletonProviderImpl}});
		rt::AddClass(kPrefsProviderBoss, kInvalidClass, {{IID_ISCRIPTPROVIDER, kPrefsProviderImpl}});
		rt::AddClass(kPrefObjectBoss, kInvalidClass, {{IID_ISCRIPT, kProxyScriptImpl}});
		// The providers reach TestScriptUtils through this utilities boss;
		// PreferenceObjectFailuresAnswerGeneralFailure nulls that query.
		rt::AddClass(host::Session::kUtilsBoss, kInvalidClass, {{IID_ISCRIPTUTILS, kScriptUtilsImpl}});

		host::Database* db = host::Session::Get().NewDatabase("doc");
		// This first object is made only so that fScript gets the next UID; the p_ObjectID answers
		// below expect it to be 2.
		db->NewObject(kScriptObjectBoss);
		UID uid = db->NewObject(kScriptObjectBoss);
		fScript = InterfacePtr<IScript>(UIDRef(db, uid), IID_ISCRIPT);
		fScript->SetObjectType(kObjectType);
		// The tests expect p_ObjectClass to answer kObjectType, so this second call must not
		// replace the type already set.
		fScript->SetObjectType('late');
	}
	void TearDown() override
	{
		// Released before the base TearDown resets the session, so this reference is given back
		// while its boss still exists.
		fScript.reset();
		rt::RuntimeTest::TearDown();
	}

	static InterfacePtr<IScriptProvider> Provider(ClassID bossClass)
	{
		return InterfacePtr<IScriptProvider>(
			static_cast<IScriptProvider*>(host::Session::Get().CreateBoss(bossClass, IID_ISCRIPTPROVIDER)));
	}

	// The answer of a get of propID through the provider of bossClass: its code, and what it
	// appended as text ("enum <id>", "int <n>", "object <type>"), with the references checked.
	std::string Get(ClassID bossClass, ScriptID propID)
	{
		InterfacePtr<IScriptProvider> provider(Provider(bossClass));
		host::RefAudit audit;
		std::string answer;
		{
			// Version 50 reappears in the CreateProxyScriptObject log. The request and the values
			// it returned live only in this block, so every reference they hold is given back
			// before the audit is checked.
			rt::TestRequest request(false, RequestContext(kScriptVersion50));
			answer = std::to_string(provider->AccessProperty(propID, &request, fScript.get()));
			for (const auto& [id, value] : request.Returned())
				answer += " " + Describe(value);
		}
		EXPECT_TRUE(audit.Balanced()) << audit.Report();
		return answer;
	}

	// The order of tries matters. An enumeration is tried first; Int32 then also catches int16
	// answers. An object reads as neither, so it reaches QueryObject and is described by its
	// script ID.
	static std::string Describe(const ScriptData& value)
	{
		ScriptID enumeration;
		int32 number = 0;
		if (value.GetEnumeration(&enumeration) == kSuccess)
			return "enum " + std::to_string(enumeration.Get());
		if (value.GetInt32(&number) == kSuccess)
			return "int " + std::to_string(number);
		InterfacePtr<IScript> object(value.QueryObject());
		if (object)
			return "object " + std::to_string(object->GetObjectScriptID().Get());
		return "other";
	}

	InterfacePtr<IScript> fScript;
};

TEST_F(ScriptProvidersTest, GetOfEachPropertyThroughEachBase)
{
	const std::string cls = "0 enum " + std::to_string(kObjectType.Get());
	const std::string id = "0 int 2";
	const std::string pref = "0 object " + std::to_string(kPrefType.Get());
	auto code = [](ErrorCode c) { return std::to_string(c); };
	struct Case {
		ClassID provider;
		std::string name;
		std::vector<std::string> answers;  // for pcls, 'ID  ', the preference property, another
	};
	// Each base serves what its parent serves plus more: CScriptProvider serves only
	// p_ObjectClass, Represent adds p_ObjectID, and Prefs adds the preference property. Singleton
	// answers exactly like Represent, including Represent's not-handled code.
	const std::vector<Case> cases = {
		{kCScriptProviderBoss, "CScriptProvider",
			{cls, code(kCScriptProviderNotHandledError), code(kCScriptProviderNotHandledError), code(kCScriptProviderNotHandledError)}},
		{kRepresentProviderBoss, "RepresentScriptProvider",
			{cls, id, code(kRepresentProviderNotHandledError), code(kRepresentProviderNotHandledError)}},
		{kSingletonProviderBoss, "SingletonScriptProvider",
			{cls, id, code(kRepresentProviderNotHandledError), code(kRepresentProviderNotHandledError)}},
		{kPrefsProviderBoss, "PrefsScriptProvider", {cls, id, pref, code(kPrefsProviderNotHandledError)}},
	};
	const ScriptID properties[] = {p_ObjectClass, p_ObjectID, kPrefProperty, kOtherProperty};
	for (const Case& c : cases) {
		// 4 is the length of properties and of each answers row.
		for (size_t p = 0; p < 4; ++p)
			EXPECT_EQ(Get(c.provider, properties[p]), c.answers[p]) << c.name << " property " << p;
	}
}

// Prefs is checked for the inherited p_ObjectClass as well as its own preference, so both paths
// refuse a put and append nothing.
TEST_F(ScriptProvidersTest, PutOfAServedPropertyIsReadOnly)
{
	const std::pair<ClassID, ScriptID> served[] = {{kCScriptProviderBoss, p_ObjectClass},
		{kRepresentProviderBoss, p_ObjectID}, {kPrefsProviderBoss, p_ObjectClass}, {kPrefsProviderBoss, kPrefProperty}};
	host::RefAudit audit;
	for (const auto& [bossClass, propID] : served) {
		rt::TestRequest request(true);
		EXPECT_EQ(Provider(bossClass)->AccessProperty(propID, &request, fScript.get()), kPropertyReadOnlyError);
		EXPECT_TRUE(request.Returned().empty());
	}
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

// The Prefs provider's defaults: methods and collections are not handled, it has no elements, and
// both access hooks succeed.
TEST_F(ScriptProvidersTest, MethodsCollectionsAndTheAccessHooks)
{
	host::RefAudit audit;
	{
		InterfacePtr<IScriptProvider> provider(Provider(kPrefsProviderBoss));
		rt::TestRequest request;
		ScriptList objects;
		EXPECT_EQ(provider->HandleMethod('meth', &request, fScript.get()), kMethodNotHandledError);
		EXPECT_EQ(provider->GetNumObjects(&request, fScript.get()), 0);
		EXPECT_EQ(provider->AppendNthObject(&request, fScript.get(), 0, objects), kCollectionNotHandledError);
		EXPECT_TRUE(objects.empty());
		EXPECT_EQ(provider->PreAccessProperty(p_ObjectClass, &request, fScript.get()), kSuccess);
		EXPECT_EQ(provider->PostAccessProperty(p_ObjectClass, &request, fScript.get()), kSuccess);
	}
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

TEST_F(ScriptProvidersTest, EachBaseAsksOnlyItsOwnFaultPoint)
{
	host::faults::ErrorAt("CScriptProvider::AccessProperty", 0x4001);
	host::faults::ErrorAt("RepresentScriptProvider::AccessProperty", 0x4002);
	host::faults::ErrorAt("PrefsScriptProvider::AccessProperty", 0x4003);
	// Get prints codes in decimal, so 0x4001 shows as 16385.
	EXPECT_EQ(Get(kCScriptProviderBoss, p_ObjectClass), "16385");
	EXPECT_EQ(Get(kRepresentProviderBoss, p_ObjectClass), "16386");
	EXPECT_EQ(Get(kSingletonProviderBoss, p_ObjectClass), "16386");
	EXPECT_EQ(Get(kPrefsProviderBoss, p_ObjectClass), "16387");
	// Only CScriptProvider itself asks its point once. Represent's point is asked twice, by
	// Represent and by Singleton, and never by Prefs, which answers from its own point.
	EXPECT_EQ(host::faults::HitCount("CScriptProvider::AccessProperty"), 1);
	EXPECT_EQ(host::faults::HitCount("RepresentScriptProvider::AccessProperty"), 2);
}

TEST_F(ScriptProvidersTest, PreferenceObjectIsAProxyUnderTheScriptObject)
{
	// A get of the preference makes one proxy, with version 50 from the request, class
	// kPrefObjectBoss, index 0 and fScript as parent.
	EXPECT_EQ(Get(kPrefsProviderBoss, kPrefProperty), "0 object " + std::to_string(kPrefType.Get()));
	EXPECT_EQ(TestScriptUtils::sLastParent, fScript.get());
	EXPECT_EQ(host::calllog::Entries(),
		std::vector<std::string>{"CreateProxyScriptObject(50, " + std::to_string(kPrefObjectBoss) + ", 0)"});
}

TEST_F(ScriptProvidersTest, PreferenceObjectFailuresAnswerGeneralFailure)
{
	// Each fault fires on one query only; the third Get shows that both are spent.
	host::faults::NullAt(host::faults::QueryUtilsPoint(IID_ISCRIPTUTILS), 0, 1);
	// Without the utilities interface the provider answers code 1 and appends nothing.
	EXPECT_EQ(Get(kPrefsProviderBoss, kPrefProperty), "1");
	host::faults::NullAt(host::faults::QueryInterfacePoint(IID_ISCRIPT), 0, 1);
	// The proxy boss cannot give IScript, so CreateProxyScriptObject returns nil and the answer is
	// again code 1.
	EXPECT_EQ(Get(kPrefsProviderBoss, kPrefProperty), "1") << "no proxy made";
	EXPECT_EQ(Get(kPrefsProviderBoss, kPrefProperty), "0 object " + std::to_string(kPrefType.Get()));
}

}  // namespace
