// The host's classes, its implementations under the host's plug-in ID, the scripting elements of
// its own objects and its translation table.
#include "HostClasses.h"

#include "ScriptingDefs.h"
#include "ScriptingModel.h"
#include "host/Strings.h"

namespace host {

// HOST_IMPLEMENTATION defines these the same way: HOST_IMPLEMENTATION(AttrReport, kAttrReportImpl)
// yields GetAttrReportRecord.
ImplementationRecord GetScriptUtilsImplRecord();
ImplementationRecord GetScriptErrorUtilsImplRecord();
ImplementationRecord GetScriptRefConverterImplRecord();
ImplementationRecord GetProxyParentHolderImplRecord();
ImplementationRecord GetPersistentScriptRecord();
ImplementationRecord GetWorkspaceScriptRecord();
ImplementationRecord GetTextAttributesRecord();
ImplementationRecord GetAttrReportRecord();
ImplementationRecord GetPrefObjectScriptRecord();

namespace {

// Each record is registered under kHostPluginID, the ID the HOST_IMPLEMENTATION macro puts in it.
void RegisterImplementations()
{
	Session& session = Session::Get();
	session.RegisterImplementation(GetScriptUtilsImplRecord());
	session.RegisterImplementation(GetScriptErrorUtilsImplRecord());
	session.RegisterImplementation(GetScriptRefConverterImplRecord());
	session.RegisterImplementation(GetProxyParentHolderImplRecord());
	session.RegisterImplementation(GetPersistentScriptRecord());
	session.RegisterImplementation(GetWorkspaceScriptRecord());
	session.RegisterImplementation(GetTextAttributesRecord());
	session.RegisterImplementation(GetAttrReportRecord());
	session.RegisterImplementation(GetPrefObjectScriptRecord());
}

void AddClasses()
{
	Session& session = Session::Get();
	// Plug-ins add their own utilities to the utilities boss as add-ins.
	session.AddClass({Session::kUtilsBoss, kInvalidClass, {
		{IID_ISCRIPTUTILS, kScriptUtilsImpl},
		{IID_ISCRIPTERRORUTILS, kScriptErrorUtilsImpl},
		{IID_ISCRIPTREFCONVERTER, kScriptRefConverterImpl},
	}});
	// A workspace boss carries only a script object; its texts and swatches are separate bosses.
	session.AddClass({kDocBoss, kInvalidClass, {{IID_ISCRIPT, kWorkspaceScriptImpl}}});
	session.AddClass({kTextScriptObjectBoss, kInvalidClass, {
		{IID_ISCRIPT, kPersistentScriptImpl},
		{IID_ITEXTATTRIBUTEACCESS, kTextAttributeAccessImpl},
	}});
	session.AddClass({kSwatchBoss, kInvalidClass, {{IID_ISCRIPT, kPersistentScriptImpl}}});
	// kTextAttrBossBase gives every text attribute an IAttrReport that answers the boss's own
	// class.
	session.AddClass({kTextAttrBossBase, kInvalidClass, {{IID_IATTRREPORT, kAttrReportImpl}}});
	// Preference objects get a proxy parent holder, which FindWorkspace follows for bosses without
	// a database.
	session.AddClass({kPreferenceObjectBoss, kInvalidClass, {
		{IID_ISCRIPT, kPrefObjectScriptImpl},
		{IID_IPROXYPARENTHOLDER, kProxyParentHolderImpl},
	}});
}

void DeclareScriptingElements()
{
	ScriptingModel& model = ScriptingModel::Get();
	// Each object type ties a script ID to its singular and plural names and the boss class that
	// backs it.
	model.AddObjectType({c_Document, "document", "documents", kDocBoss, kInvalidScriptID});
	model.AddObjectType({c_Text, "text", "texts", kTextScriptObjectBoss, kInvalidScriptID});
	model.AddObjectType({c_Swatch, "swatch", "swatches", kSwatchBoss, kInvalidScriptID});
	// The host's name property is typed as a string.
	model.AddProperty({kHostNameProperty, "name", t_String});
}

void AddTranslations()
{
	// The same key is translated per language; after SetLanguage("en"), "[Default]" reads
	// "[Default]", and under "de" it reads "[Standard]".
	AddTranslation("en", "[Default]", "[Default]");
	AddTranslation("de", "[Default]", "[Standard]");
	SetLanguage("en");
}

}  // namespace

// Implementations are registered first, then the classes that name them, then the scripting
// elements and the translations.
void RegisterHostClasses()
{
	RegisterImplementations();
	AddClasses();
	DeclareScriptingElements();
	AddTranslations();
}

std::string ScriptIDText(const ScriptID& id)
{
	// The four bytes are taken from the highest down: for 'pnam', shifts 24, 16, 8 and 0 give p,
	// n, a and m, and the result is "'pnam'". No byte is checked for being printable.
	const uint32 value = id.Get();
	std::string text = "'";
	for (int shift = 24; shift >= 0; shift -= 8)
		text += static_cast<char>((value >> shift) & 0xFF);
	return text + "'";
}

}  // namespace host
