// The module loader: dlopen and dlsym on Linux, LoadLibraryA and GetProcAddress on Windows.
#include "ModuleLoader.h"

#include <memory>

#include "PlugIn.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>
#endif

namespace host {

namespace {

#ifdef _WIN32
// Joins the module's folder and the resource file name in GetResourceFilePath, so the result uses
// this platform's separator.
const char kSeparator = '\\';

std::string LastErrorText()
{
	// Reads the calling thread's last error code, so it has to run right after the failing call
	// and before anything else that could set it.
	return "error " + std::to_string(GetLastError());
}

// Opens the module at path and finds GetPlugIn in it; nil with the reason when it cannot.
GetPlugInProc OpenModule(const std::string& path, std::string* error)
{
	// Slashes become backslashes for LoadLibraryA only; the error messages keep the path as the
	// caller wrote it.
	std::string windowsPath = path;
	for (char& c : windowsPath) {
		if (c == '/')
			c = '\\';
	}
	HMODULE module = LoadLibraryA(windowsPath.c_str());
	if (module == nil) {
		*error = "cannot load " + path + ": " + LastErrorText();
		return nil;
	}
	FARPROC getPlugIn = GetProcAddress(module, "GetPlugIn");
	if (getPlugIn == nil) {
		*error = path + " does not export GetPlugIn";
		// A module without the export is freed at once, so a failed load leaves nothing loaded.
		FreeLibrary(module);
		return nil;
	}
	// Through void (*)(), the function type that converts to any other without a warning.
	return reinterpret_cast<GetPlugInProc>(reinterpret_cast<void (*)()>(getPlugIn));
}

std::string ExecutablePath()
{
	char path[MAX_PATH];
	// The returned count is the number of characters written; a failure returns 0, which gives an
	// empty path that DirectoryOf turns into ".".
	const DWORD length = GetModuleFileNameA(nil, path, MAX_PATH);
	return std::string(path, length);
}
#else
const char kSeparator = '/';

GetPlugInProc OpenModule(const std::string& path, std::string* error)
{
	// RTLD_NOW resolves every symbol inside dlopen, so a module with unresolved symbols fails here
	// with dlerror's text rather than at a later call; RTLD_LOCAL keeps its symbols from serving
	// later loads.
	void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (module == nil) {
		*error = "cannot load " + path + ": " + dlerror();
		return nil;
	}
	void* getPlugIn = dlsym(module, "GetPlugIn");
	if (getPlugIn == nil) {
		*error = path + " does not export GetPlugIn";
		dlclose(module);
		return nil;
	}
	return reinterpret_cast<GetPlugInProc>(getPlugIn);
}

std::string ExecutablePath()
{
	char path[PATH_MAX];
	// readlink writes no terminating NUL and returns -1 on failure, so the string is built from
	// the length, and a failure gives an empty path.
	const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
	return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}
#endif

std::string DirectoryOf(const std::string& path)
{
	// Either separator is accepted on both platforms. A path without one gives "."; "/opt/m.so"
	// gives "/opt"; "/m.so" gives an empty string, since the separator at index 0 leaves nothing
	// before it.
	const size_t separator = path.find_last_of("/\\");
	return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

}  // namespace

LoadedModule::LoadedModule(std::string path, GetPlugInProc getPlugIn)
	: fPath(std::move(path)), fGetPlugIn(getPlugIn)
{
}

LoadedModule* LoadedModule::Load(const std::string& path, std::string* error)
{
	// One module per process: the pointer is never reset, so the LoadedModule lives until exit.
	static std::unique_ptr<LoadedModule> loaded;
	std::string reason;
	if (loaded != nil) {
		// Paths are compared as strings, so the same file named another way counts as a different
		// module and is refused.
		if (loaded->fPath == path)
			return loaded.get();
		reason = "cannot load " + path + ": " + loaded->fPath + " is loaded already";
	} else if (GetPlugInProc getPlugIn = OpenModule(path, &reason)) {
		// Filled only after OpenModule found GetPlugIn; a failed open leaves the slot empty, so a
		// later call may try again.
		loaded.reset(new LoadedModule(path, getPlugIn));
		return loaded.get();
	}
	if (error != nil)
		*error = reason;
	return nil;
}

PlugIn* LoadedModule::GetPlugIn() const
{
	// The export is called on every request; its answer is not kept here.
	return fGetPlugIn();
}

std::string LoadedModule::GetResourceFilePath() const
{
	PlugIn* plugIn = GetPlugIn();
	if (plugIn == nil)
		return std::string();
	return DirectoryOf(fPath) + kSeparator + plugIn->GetResourceFileName();
}

const std::string& LoadedModule::GetPath() const
{
	return fPath;
}

std::string ExecutableDirectory()
{
	return DirectoryOf(ExecutablePath());
}

std::string ModuleFileName()
{
#ifdef _WIN32
	return "ParvolineScriptModel.dll";
#else
	return "ParvolineScriptModel.so";
#endif
}

}  // namespace host
