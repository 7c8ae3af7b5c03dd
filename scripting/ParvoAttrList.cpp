// The copyfit attribute list and its two procedures (ParvoAttrList.h).
#include "ParvoAttrList.h"

#include <utility>
#include <vector>

#include "HostErrorCodes.h"
#include "IParvoAttrMap.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ObjectModel.h"
#include "ParvoID.h"
#include "ParvoScriptErrors.h"
#include "ScriptErrorUtils.h"
#include "UtilsBoss.h"

namespace {

using AttrEntries = std::vector<std::pair<int32, PMReal>>;

// One pair of the list: at least two items, the first readable as a 32-bit integer and the second
// as a real. A malformed pair is refused rather than read with a made-up key or value.
bool ReadPair(const ScriptData& element, AttrEntries& entries)
{
	ScriptListData items;
	if (element.GetList(items) != kSuccess || items.size() < 2)
		return false;
	int32 key = 0;
	PMReal value = 0.0;
	if (items[0].GetInt32(&key) != kSuccess || items[1].GetPMReal(&value) != kSuccess)
		return false;
	entries.emplace_back(key, value);
	return true;
}

}  // namespace

namespace ParvoAttrList {

ClassID AttrClassOf(const ScriptID& id)
{
	switch (id.Get()) {
	case p_ParvoCharAttr:
		return kParvoCharAttrBoss;
	case p_ParvoParaAttr:
		return kParvoParaAttrBoss;
	default:
		return kInvalidClass;
	}
}

ScriptData BuildFromMap(const IParvoAttrMap* map)
{
	ScriptListData pairs;
	if (map != nil) {
		const AttrMapIteratorPtr iterator = map->GetEntryIterator();
		while (iterator->Next()) {
			int32 key = 0;
			PMReal value = 0.0;
			iterator->GetEntry(&key, &value);
			ScriptListData pair(2);
			pair[0].SetInt32(key);
			pair[1].SetPMReal(value);
			pairs.emplace_back();
			pairs.back().SetList(pair);
		}
	}
	ScriptData list;
	list.SetList(pairs);
	return list;
}

ErrorCode ReadIntoMap(const ScriptData& value, IScriptRequestData* data, const ScriptID& id, IParvoAttrMap* map)
{
	// Read everything before setting anything: a bad pair half way must not leave an attribute
	// that has lost the entries after it.
	ScriptListData elements;
	if (value.GetList(elements) != kSuccess)
		return ParvoScriptErrors::ReportInvalidValue(data, id);
	AttrEntries entries;
	entries.reserve(elements.size());
	for (const ScriptData& element : elements) {
		if (!ReadPair(element, entries))
			return ParvoScriptErrors::ReportInvalidValue(data, id);
	}
	for (const std::pair<int32, PMReal>& entry : entries)
		map->SetEntry(entry.first, entry.second);
	return kSuccess;
}

ErrorCode NewAttributeFromRequest(const ScriptID& id, ClassID attrClass, IScriptRequestData* data,
	InterfacePtr<IParvoAttrMap>& attribute)
{
	attribute.reset();
	if (!data->HasRequestValue(id)) {
		InterfacePtr<ScriptErrorUtils> errorUtils(UtilsBoss::QueryUtils<ScriptErrorUtils>());
		if (!errorUtils)
			return kMissingScriptValueError;
		return errorUtils->SetMissingValueError(data, id);
	}

	ScriptData value;
	if (data->ExtractRequestValue(id, value) != kSuccess)
		return ParvoScriptErrors::ReportInvalidValue(data, id);

	InterfacePtr<IParvoAttrMap> made(
		static_cast<IParvoAttrMap*>(CreateObject(attrClass, IID_IPARVOATTRMAP, GetObjectModelInstance())));
	if (!made)
		return kFailure;

	const ErrorCode result = ReadIntoMap(value, data, id, made.get());
	if (result != kSuccess)
		return result;
	attribute = made;
	return kSuccess;
}

}  // namespace ParvoAttrList
