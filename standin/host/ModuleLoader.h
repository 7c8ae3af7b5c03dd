// The host's loader of the plug-in module: the module is opened at run time (never linked), as
// the host does, and reached through its only export, GetPlugIn.
#pragma once

#include <string>

class PlugIn;

namespace host {

class LoadedModule {
public:
	// Loads the module once per process: later calls with the same path answer the same module;
	// nil with the reason in error when it cannot be loaded, lacks GetPlugIn, or another module
	// was loaded before. The module stays loaded until the process ends.
	static LoadedModule* Load(const std::string& path, std::string* error);

	PlugIn* GetPlugIn() const;                // through the GetPlugIn export
	std::string GetResourceFilePath() const;  // PlugIn::GetResourceFileName next to the module
	const std::string& GetPath() const;

private:
	LoadedModule(std::string path, PlugIn* (*getPlugIn)());

	std::string fPath;
	PlugIn* (*fGetPlugIn)();
};

std::string ExecutableDirectory();  // the folder of the running program
std::string ModuleFileName();       // "ParvolineScriptModel.so" or ".dll"

}  // namespace host
