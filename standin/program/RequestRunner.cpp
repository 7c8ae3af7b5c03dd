// Running parvohost's requests through the host's dispatcher.
#include "RequestRunner.h"

#include "HostErrorCodes.h"
#include "ValueText.h"
#include "host/Strings.h"

namespace program {

RequestRunner::RequestRunner(host::HostSession& session, const Workspace& workspace, IErrorStringService* errorStrings)
	: fSession(session), fWorkspace(workspace), fErrorStrings(errorStrings)
{
}

std::string RequestRunner::Run(const Request& request)
{
	switch (request.verb) {
	case Request::Verb::kVersion:
		// The new context holds for every later request of this runner; the locale flag is carried
		// over.
		fContext = RequestContext(request.version, fContext.IsLocaleIndependent());
		// Settings echo their text with no " -> " and no error code.
		return Printable(request.text);
	case Request::Verb::kLocaleIndependent:
		fContext = RequestContext(fContext.GetVersion(), request.localeIndependent ? kTrue : kFalse);
		return Printable(request.text);
	case Request::Verb::kLanguage:
		host::SetLanguage(request.language);
		return Printable(request.text);
	default:
		break;
	}
	const Answer answer = Execute(request);
	// An answer reads as "text -> code note: value"; a failure's value is left out.
	std::string line = Printable(request.text) + " -> " + FormatErrorCode(answer.code, fErrorStrings);
	if (!answer.note.empty())
		line += " " + answer.note;
	if (answer.code == kSuccess && !answer.value.empty())
		line += ": " + answer.value;
	return line;
}

RequestRunner::Answer RequestRunner::Execute(const Request& request)
{
	const std::vector<PathStep>& steps = request.path.steps;
	const PathStep& last = steps.back();
	InterfacePtr<IScript> object;
	// A get whose last step is an element walks the whole path, and the object itself is the
	// value.
	if (request.verb == Request::Verb::kGet && last.kind == PathStep::Kind::kElement) {
		Answer answer = Walk(request.path, steps.size(), object);
		if (fServedHook)
			fServedHook();
		if (answer.code == kSuccess)
			answer.value = FormatObject(object.get(), fWorkspace);
		return answer;
	}
	// Other requests walk to the parent of the last step, which the dispatcher then applies.
	Answer answer = Walk(request.path, steps.size() - 1, object);
	if (answer.code != kSuccess)
		return answer;

	host::Dispatcher& dispatcher = fSession.GetDispatcher();
	switch (request.verb) {
	case Request::Verb::kGet: {
		ScriptData value;
		answer.code = dispatcher.GetProperty(object.get(), last.id, fContext, value);
		if (fServedHook)
			fServedHook();
		answer.value = FormatValue(value, fWorkspace);
		break;
	}
	case Request::Verb::kSet: {
		ScriptData value;
		answer = Evaluate(request.value, value);
		if (answer.code == kSuccess)
			answer.code = dispatcher.SetProperty(object.get(), last.id, value, fContext);
		break;
	}
	case Request::Verb::kCount: {
		int32 count = 0;
		// On failure the count stays 0, and Run does not print it.
		answer.code = Count(object.get(), last.id, count);
		answer.value = std::to_string(count);
		break;
	}
	default:
		// Only call reaches here; the settings returned in Run.
		answer.code = dispatcher.CallMethod(object.get(), last.id, fContext);
		break;
	}
	return answer;
}

RequestRunner::Answer RequestRunner::Walk(const Path& path, size_t count, InterfacePtr<IScript>& object)
{
	// Each walk starts again from the document's script object, so paths are resolved anew for
	// every request.
	object = fSession.ScriptOf(fWorkspace.document);
	if (object == nil)
		return NoObject("document");
	for (size_t i = 0; i < count; ++i) {
		const PathStep& step = path.steps[i];
		InterfacePtr<IScript> next;
		Answer answer;
		if (step.kind == PathStep::Kind::kElement) {
			answer.code = Element(object.get(), step.id, step.index, next);
		} else {
			ScriptData value;
			answer.code = fSession.GetDispatcher().GetProperty(object.get(), step.id, fContext, value);
			// A property whose value holds no object leaves next nil.
			next.reset(value.QueryObject());
			if (answer.code == kSuccess && next == nil) {
				// The host's answer when a script treats a value of another kind as an object.
				answer.code = kScriptDataTypeError;
				answer.note = ": " + FormatValue(value, fWorkspace) + " is not an object";
			}
		}
		if (answer.code != kSuccess) {
			// The failing step is named in the note, as "at texts[5]".
			answer.note = "at " + step.text + answer.note;
			return answer;
		}
		// A successful step that still yields no object ends the walk through NoObject rather than
		// calling through nil.
		if (next == nil)
			return NoObject(step.text);
		object = next;
	}
	return Answer();
}

// What a script meets when the host gives no object where a step found one: a failure, not a
// call through nil.
RequestRunner::Answer RequestRunner::NoObject(const std::string& step)
{
	Answer answer;
	answer.code = kFailure;
	// kFailure, with the step's text, as "at document: no script object".
	answer.note = "at " + step + ": no script object";
	return answer;
}

ErrorCode RequestRunner::Element(IScript* parent, const ScriptID& type, int32 index, InterfacePtr<IScript>& element)
{
	const std::vector<UIDRef>* own = HostElements(parent, type);
	// Only the document's texts and swatches come from the workspace lists; other types and
	// parents go to the dispatcher.
	if (own == nil)
		return fSession.GetDispatcher().GetElement(parent, type, index, fContext, element);
	// With two texts, index 2 fails here; a negative index fails too, though Index in the parser
	// already refuses one.
	if (index < 0 || static_cast<size_t>(index) >= own->size())
		return kIndexOutOfRangeError;
	element = fSession.ScriptOf((*own)[static_cast<size_t>(index)]);
	return kSuccess;
}

ErrorCode RequestRunner::Count(IScript* parent, const ScriptID& type, int32& count)
{
	const std::vector<UIDRef>* own = HostElements(parent, type);
	if (own == nil)
		return fSession.GetDispatcher().CountElements(parent, type, fContext, count);
	// The size is cast to int32, the type the dispatcher's count gives.
	count = static_cast<int32>(own->size());
	return kSuccess;
}

RequestRunner::Answer RequestRunner::Evaluate(const ValueExpr& expr, ScriptData& value)
{
	if (expr.kind == ValueExpr::Kind::kConstant) {
		value = expr.constant;
		return Answer();
	}
	if (expr.kind == ValueExpr::Kind::kObject) {
		InterfacePtr<IScript> object;
		// An object path is walked only now, so it names the object as it stands when set runs.
		Answer answer = Walk(expr.path, expr.path.steps.size(), object);
		if (answer.code == kSuccess)
			value = ScriptData(object.get());
		return answer;
	}
	ScriptListData elements;
	for (const ValueExpr& elementExpr : expr.elements) {
		ScriptData element;
		Answer answer = Evaluate(elementExpr, element);
		// The first element that fails stops the whole list, and its answer is returned.
		if (answer.code != kSuccess)
			return answer;
		elements.push_back(std::move(element));
	}
	value.SetList(elements);
	return Answer();
}

// The types that HostElements serves.
const std::vector<ScriptID>& RequestRunner::HostElementTypes()
{
	static const std::vector<ScriptID> types = {c_Text, c_Swatch};
	return types;
}

const std::vector<UIDRef>* RequestRunner::HostElements(IScript* parent, const ScriptID& type) const
{
	// Only a document parent is served from the workspace; an element's own elements go through
	// the dispatcher.
	if (parent->GetObjectScriptID() != c_Document)
		return nil;
	if (type == c_Text)
		return &fWorkspace.texts;
	if (type == c_Swatch)
		return &fWorkspace.swatches;
	return nil;
}

}  // namespace program
