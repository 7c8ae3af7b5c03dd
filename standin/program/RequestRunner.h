// RequestRunner: runs parvohost's requests on a workspace as a script engine would, through the
// host's dispatcher: each step of a path is a request of its own (an element of a collection, or
// an object-valued property), and so is the request itself.
#pragma once

#include <functional>
#include <string>

#include "ErrorStringService.h"
#include "HostSession.h"
#include "IScript.h"
#include "InterfacePtr.h"
#include "Requests.h"
#include "Workspace.h"

namespace program {

class RequestRunner {
public:
	// errorStrings gives the texts of the plug-in's error codes; it may be nil.
	RequestRunner(host::HostSession& session, const Workspace& workspace, IErrorStringService* errorStrings);

	// The types of the host's own elements of a workspace (texts, swatches), which no plug-in serves.
	static const std::vector<ScriptID>& HostElementTypes();

	// Runs request (a setting changes the context of the requests after it) and answers its
	// output line: the request as written, then "->" and the error code, and the value that a
	// get or count gave.
	std::string Run(const Request& request);

	// Called once the dispatcher has served a request, before its value is written out: writing
	// it asks the host again, which a test that arms the host's faults for the request alone
	// must keep out of them.
	void SetServedHook(std::function<void()> hook) { fServedHook = std::move(hook); }

private:
	// How a request went: its code, where a path stopped (when it did), and the value written.
	struct Answer {
		ErrorCode code = kSuccess;
		std::string note;
		std::string value;
	};

	Answer Execute(const Request& request);
	// The object that the first `count` steps of path lead to.
	Answer Walk(const Path& path, size_t count, InterfacePtr<IScript>& object);
	static Answer NoObject(const std::string& step);
	ErrorCode Element(IScript* parent, const ScriptID& type, int32 index, InterfacePtr<IScript>& element);
	ErrorCode Count(IScript* parent, const ScriptID& type, int32& count);
	Answer Evaluate(const ValueExpr& expr, ScriptData& value);
	// The host's own elements of a workspace (its texts and swatches), which no plug-in serves;
	// nil for any other collection.
	const std::vector<UIDRef>* HostElements(IScript* parent, const ScriptID& type) const;

	host::HostSession& fSession;
	const Workspace& fWorkspace;
	IErrorStringService* fErrorStrings;
	RequestContext fContext;
	std::function<void()> fServedHook;
};

}  // namespace program
