// parvohost: the host stand-in as a program. It brings the host up as a script run finds it (the
// companion installed, the module loaded and registered, its resource definitions read) and
// shows what the plug-in registered and declared.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "HostSession.h"
#include "ScriptingModel.h"
#include "host/Session.h"

namespace {

std::string FourCC(ScriptID id)
{
	std::string text;
	for (int shift = 24; shift >= 0; shift -= 8)
		text.push_back(static_cast<char>((id.Get() >> shift) & 0xFF));
	return "'" + text + "'";
}

const char* AccessName(host::Access access)
{
	switch (access) {
	case host::kAccessReadOnly: return "read-only";
	case host::kAccessWriteOnly: return "write-only";
	default: return "read-write";
	}
}

std::string TypeName(ScriptID type)
{
	const host::ObjectTypeInfo* info = host::ScriptingModel::Get().FindObjectType(type);
	return info ? info->name : FourCC(type);
}

std::string PropertyName(ScriptID id)
{
	const host::PropertyInfo* info = host::ScriptingModel::Get().FindProperty(id);
	return (info ? info->name + " " : std::string()) + FourCC(id);
}

void Describe(const host::HostSession& session)
{
	std::printf("Implementations registered by plug-in 0x%X:\n", host::kParvoPluginIDAsGiven);
	for (const host::ImplementationRecord& record : host::Session::Get().GetRegistrations()) {
		if (record.plugin == host::kParvoPluginIDAsGiven)
			std::printf("  0x%X (%zu bytes)\n", record.id, record.size());
	}
	if (!session.GetProviderProblems().empty())
		std::printf("Not available: %s\n", session.GetProviderProblems().c_str());

	const host::ScriptingModel& model = host::ScriptingModel::Get();
	std::printf("Scripting elements served:\n");
	for (const host::ScriptingModel::ProviderEntry& entry : model.GetProviderEntries()) {
		using Kind = host::ScriptingModel::ProviderEntry::Kind;
		if (entry.kind == Kind::kObject)
			continue;
		std::printf("  [boss 0x%X, versions %d..%s] ", entry.providerBoss, entry.from,
			entry.to == 0x7FFFFFFF ? "" : std::to_string(entry.to).c_str());
		if (entry.kind == Kind::kCollection)
			std::printf("%s: collection of %s\n", TypeName(entry.type).c_str(), TypeName(entry.other).c_str());
		else
			std::printf("%s: %s, %s\n", TypeName(entry.type).c_str(), PropertyName(entry.other).c_str(), AccessName(entry.access));
	}
}

}  // namespace

int main(int argc, char** argv)
{
	if (argc != 2 || std::strcmp(argv[1], "--describe") != 0) {
		std::fprintf(stderr, "usage: parvohost --describe\n");
		return 2;
	}
	try {
		Describe(host::HostSession::Start());
	} catch (const std::exception& failure) {
		std::fprintf(stderr, "parvohost: %s\n", failure.what());
		return 1;
	}
	return 0;
}
