// Reading back the companion's data and the texts' copyfit attributes (Snapshot.h).
#include "Snapshot.h"

#include <sstream>

#include "HostObjects.h"
#include "InterfacePtr.h"
#include "ParvoCompanionID.h"
#include "ValueText.h"
#include "companion/Companion.h"

namespace sweep {

namespace {

// Writes one line ending in a newline: the reals in their stored order, then the flags and the
// named values in a fixed order. The digits of each real depend on the stream's precision, which
// TakeSnapshot sets to 17.
void WritePreferences(std::ostream& out, const companion::Preferences& prefs)
{
	out << "preferences reals";
	for (const PMReal& real : prefs.fReals)
		out << ' ' << real.GetValue();
	const ParvoPrefsFlags& flags = prefs.fFlags;
	out << " flags " << flags.fFlag1 << ' ' << flags.fFlag2 << ' ' << flags.fFlag3 << ' ' << flags.fValue1 << ' '
		<< flags.fValue2 << ' ' << flags.fFlag4 << ' ' << flags.fFlag5 << ' ' << flags.fFlag6 << ' ' << flags.fFlag7
		<< ' ' << flags.fFlag8 << " qvch " << prefs.fQvch << " tewr " << prefs.fTewr << " qvtc " << prefs.fQvtc
		<< " qvhc " << prefs.fQvhc << " qvwr " << prefs.fQvwr << " last " << prefs.fLastValue << '\n';
}

// Ends the line that TakeSnapshot began with "style <uid>". The translatable flag prints as 0 or
// 1, and each attribute range prints as "[min max step]".
void WriteStyle(std::ostream& out, const companion::StyleDescription& style)
{
	out << " name \"" << style.fName.GetUTF8String() << "\" translatable " << style.fName.IsTranslatable();
	for (const companion::AttributeRange& range : style.fAttributes)
		out << " [" << range.fMin.GetValue() << ' ' << range.fMax.GetValue() << ' ' << range.fStep.GetValue() << ']';
	out << " write-only";
	for (const PMReal& value : style.fWriteOnly)
		out << ' ' << value.GetValue();
	out << '\n';
}

// A value with its kind, reals to the last digit and lists element by element: a value rewritten
// as another kind, or rounded, is a change that the program's answer text would not show.
void WriteData(std::ostream& out, const ScriptData& value, const program::Workspace& workspace)
{
	// The kind comes first, so values of different kinds whose text reads the same still compare
	// unequal.
	out << value.GetType() << ':';
	switch (value.GetType()) {
	case ScriptData::s_real: {
		PMReal real;
		value.GetPMReal(&real);
		out << real.GetValue();
		return;
	}
	// Lists recurse, so nested lists are written in full; each element is preceded by a space, so
	// an empty list reads "[ ]".
	case ScriptData::s_list: {
		ScriptListData elements;
		value.GetList(elements);
		out << '[';
		for (const ScriptData& element : elements)
			WriteData(out << ' ', element, workspace);
		out << " ]";
		return;
	}
	// Every other kind is written the way the program's own answers write it.
	default:
		out << program::FormatValue(value, workspace);
	}
}

// A record the companion did not make is written byte by byte: the companion keeps it as it was given.
void WriteAdjustment(std::ostream& out, const AdjustmentRecord& record)
{
	out << ' ' << record.fKind;
	if (companion::IsCompanionAdjustment(record))
		return;
	// Foreign records have their opaque bytes dumped in hex; std::dec afterwards puts the stream
	// back to decimal so that every later number in the snapshot is not written in hex.
	out << "(foreign" << std::hex;
	for (uint8 byte : record.fOpaque)
		out << ' ' << static_cast<int>(byte);
	out << std::dec << ')';
}

// Writes the lines indented under a "rule <uid>" line: one line of adjustments and object UIDs,
// then one line for each item.
void WriteRule(std::ostream& out, const companion::RuleDescription& rule, const program::Workspace& workspace)
{
	out << "  adjustments";
	for (const AdjustmentRecord& record : rule.fAdjustments)
		WriteAdjustment(out, record);
	out << " objects";
	for (int32 i = 0; i < rule.fObjects.Length(); ++i)
		out << ' ' << rule.fObjects[i].Get();
	out << '\n';
	for (const companion::RuleItem& item : rule.fItems) {
		out << "  item \"" << item.fName.GetUTF8String() << "\" ";
		WriteData(out, item.fValue, workspace);
		out << '\n';
	}
}

// The attribute's boss address goes only to identities, because it means something only within
// this process; values gets the entries as "(key value)", or " none" when the text holds no
// attribute of that class.
void WriteTextAttribute(std::ostream& values, std::ostream& identities, const UIDRef& text, ClassID attrClass)
{
	InterfacePtr<IPMUnknown> attribute(host::QueryHeldTextAttribute(text, attrClass, IID_IPARVOATTRMAP));
	identities << " " << static_cast<const void*>(attribute ? host::Boss::From(attribute.get()) : nullptr);
	if (!attribute) {
		values << " none";
		return;
	}
	values << " [";
	for (const auto& entry : companion::GetAttrEntries(attribute.get()))
		values << '(' << entry.first << ' ' << entry.second.GetValue() << ')';
	values << ']';
}

}  // namespace

Snapshot TakeSnapshot(const program::Workspace& workspace)
{
	std::ostringstream values;
	std::ostringstream identities;
	// 17 significant digits tell any two different doubles apart, so a value that is rounded at
	// all shows as a change.
	values.precision(17);
	const UIDRef& document = workspace.document;
	values << "current style " << companion::GetCurrentStyle(document).Get() << '\n';
	WritePreferences(values, companion::GetPreferences(document));
	for (UID style : companion::GetStyles(document)) {
		const UIDRef styleRef(document.GetDataBase(), style);
		values << "style " << style.Get();
		WriteStyle(values, companion::GetStyle(styleRef));
		for (UID rule : companion::GetRules(styleRef)) {
			values << " rule " << rule.Get() << '\n';
			// An invalid UID in the rule list is still written on its own line, but it has no rule
			// to describe.
			if (rule != kInvalidUID)
				WriteRule(values, companion::GetRule(UIDRef(document.GetDataBase(), rule)), workspace);
		}
	}
	// Both streams begin each text's line with "text <uid>", so the two snapshots list the same
	// texts in the same workspace order.
	for (const UIDRef& text : workspace.texts) {
		values << "text " << text.GetUID().Get();
		identities << "text " << text.GetUID().Get();
		WriteTextAttribute(values, identities, text, kParvoCharAttrBoss);
		WriteTextAttribute(values, identities, text, kParvoParaAttrBoss);
		values << '\n';
		identities << '\n';
	}
	return {values.str(), identities.str()};
}

}  // namespace sweep
