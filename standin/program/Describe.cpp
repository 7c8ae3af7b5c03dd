// The plug-in's registrations and scripting elements, as a script writer reads them.
#include "Describe.h"

#include <set>
#include <string>
#include <tuple>

#include "HostClasses.h"
#include "RequestRunner.h"
#include "ScriptingDefs.h"
#include "ScriptingModel.h"
#include "ValueText.h"
#include "host/Session.h"
#include "host/Strings.h"

namespace program {

namespace {

using Entry = host::ScriptingModel::ProviderEntry;

// Any value other than read-only or write-only, read-write included, prints as "read-write".
const char* AccessName(host::Access access)
{
	switch (access) {
	case host::kAccessReadOnly: return "read-only";
	case host::kAccessWriteOnly: return "write-only";
	default: return "read-write";
	}
}

// Built-in value types get a word; any other type falls back to its ScriptID text.
std::string ValueTypeName(const ScriptID& type)
{
	switch (type.Get()) {
	case t_Any: return "any";
	case t_Bool: return "boolean";
	case t_Int32: return "integer";
	case t_Real: return "real";
	case t_String: return "string";
	case t_Enum: return "enumerator";
	case t_Object: return "object";
	case t_List: return "list";
	default: return host::ScriptIDText(type);
	}
}

std::string VersionText(ScriptVersion version)
{
	// The version is split at the tens: 55 prints as "5.5".
	return std::to_string(version / 10) + "." + std::to_string(version % 10);
}

// The scripting versions in which an element is served, when that is not every version.
std::string Versions(ScriptVersion from, ScriptVersion to)
{
	// The suffix is empty when an element is served from kScriptingVersion50 or earlier through
	// the latest version. If it starts later it reads "from version", and if it ends before the
	// latest it reads "versions … to …".
	if (from <= kScriptingVersion50 && to == kScriptingVersionLatest)
		return std::string();
	if (to == kScriptingVersionLatest)
		return "  (from version " + VersionText(from) + ")";
	return "  (versions " + VersionText(from) + " to " + VersionText(to) + ")";
}

void DescribeRegistrations(const host::HostSession& session, std::FILE* out)
{
	std::fprintf(out, "Implementations registered by plug-in 0x%X:\n", session.GetPluginID());
	for (const host::ImplementationRecord& record : host::Session::Get().GetRegistrations()) {
		// Only this session's plug-in is listed, though the session's registrations may hold other
		// plug-ins' records.
		if (record.plugin == session.GetPluginID())
			std::fprintf(out, "  0x%X (%zu bytes)\n", record.id, record.size());
	}
	if (!session.GetProviderProblems().empty())
		std::fprintf(out, "Not available: %s\n", session.GetProviderProblems().c_str());
}

// One line for each collection and property that objects of type reach (their own and their base
// types'), once whatever the number of providers that serve it in different versions.
void DescribeType(const host::ObjectTypeInfo& type, std::FILE* out)
{
	const host::ScriptingModel& model = host::ScriptingModel::Get();
	std::fprintf(out, "\n%s", type.name.c_str());
	// A base is named only when it is declared; an undeclared base finds nil and is left out.
	if (const host::ObjectTypeInfo* base = model.FindObjectType(type.baseType))
		std::fprintf(out, " (a kind of %s)", base->name.c_str());
	std::fprintf(out, "\n");
	// For documents, the host's own collections come first, and only those whose element types are
	// declared are shown.
	if (type.type == c_Document) {
		for (const ScriptID& element : RequestRunner::HostElementTypes()) {
			if (const host::ObjectTypeInfo* info = model.FindObjectType(element))
				std::fprintf(out, "  %-28s collection of %s (the host's)\n", CollectionName(*info).c_str(), info->name.c_str());
		}
	}
	std::set<std::tuple<Entry::Kind, uint32, host::Access>> shown;
	for (const Entry& entry : model.GetProviderEntries()) {
		// Object (method) entries are skipped. IsKindOf lets entries declared on base types show
		// under each derived type too.
		if (entry.kind == Entry::Kind::kObject || !model.IsKindOf(type.type, entry.type))
			continue;
		// The key leaves out the entry's type, so an element served with the same access by a type
		// and by its base prints once, under the first declared entry.
		if (!shown.insert({entry.kind, entry.other.Get(), entry.access}).second)
			continue;
		ScriptVersion from = entry.from, to = entry.to;
		// The entries of this type that serve the same element with the same access are merged
		// into one span. For example, 30–49 and 50–latest print as from 30 to the latest version.
		for (const Entry& other : model.GetProviderEntries()) {
			if (other.kind == entry.kind && other.type == entry.type && other.other == entry.other && other.access == entry.access) {
				from = std::min(from, other.from);
				to = std::max(to, other.to);
			}
		}
		if (entry.kind == Entry::Kind::kCollection) {
			const host::ObjectTypeInfo* element = model.FindObjectType(entry.other);
			// An undeclared element type is shown by its ScriptID text.
			const std::string name = element != nil ? CollectionName(*element) : host::ScriptIDText(entry.other);
			std::fprintf(out, "  %-28s collection of %s%s\n", name.c_str(), TypeName(entry.other).c_str(), Versions(from, to).c_str());
			continue;
		}
		const host::PropertyInfo* property = model.FindProperty(entry.other);
		// An undeclared property prints with an empty name and an empty value type, and keeps its
		// code.
		std::fprintf(out, "  %-28s %s  %-10s  %s%s\n", property != nil ? property->name.c_str() : "",
			host::ScriptIDText(entry.other).c_str(), property != nil ? ValueTypeName(property->valueType).c_str() : "",
			AccessName(entry.access), Versions(from, to).c_str());
	}
}

void DescribeEnumerations(std::FILE* out)
{
	const host::ScriptingModel& model = host::ScriptingModel::Get();
	std::fprintf(out, "\nEnumerators, by enumeration:\n");
	for (const host::EnumTypeInfo& enumeration : model.GetEnumTypes()) {
		std::string names;
		for (const host::EnumeratorInfo& enumerator : model.GetEnumerators()) {
			// Enumerators appear in declaration order; an enumeration with none prints its name
			// and a bare colon.
			if (enumerator.enumType == enumeration.type)
				names += " " + enumerator.name;
		}
		std::fprintf(out, "  %s:%s\n", enumeration.name.c_str(), names.c_str());
	}
}

}  // namespace

void Describe(const host::HostSession& session, std::FILE* out)
{
	// The output follows this order: registrations, then every object type in declaration order,
	// then the enumerations.
	DescribeRegistrations(session, out);
	std::fprintf(out, "\nObject types, with the collections a path steps into and the properties it ends in\n"
		"(name, code, value type, access):\n");
	for (const host::ObjectTypeInfo& type : host::ScriptingModel::Get().GetObjectTypes())
		DescribeType(type, out);
	DescribeEnumerations(out);
}

}  // namespace program
