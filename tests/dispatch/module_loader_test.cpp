// The module loader with the real module next to the test program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ModuleLoader.h"
#include "PlugIn.h"

namespace {

using testing::HasSubstr;

// The module is loaded from the test program's own directory. Its resource file is compared with
// filesystem::equivalent, so two spellings of one path still match.
TEST(ModuleLoaderTest, LoadsTheModuleOnceAndFindsItsResourceFileNextToIt)
{
	const std::string directory = host::ExecutableDirectory();
	const std::string path = directory + "/" + host::ModuleFileName();
	std::string error;
	host::LoadedModule* module = host::LoadedModule::Load(path, &error);
	ASSERT_NE(module, nil) << error;
	// A second Load of the same path returns the pointer from the first call rather than a second
	// module.
	EXPECT_EQ(host::LoadedModule::Load(path, &error), module);
	EXPECT_EQ(module->GetPath(), path);
	ASSERT_NE(module->GetPlugIn(), nil);
	EXPECT_EQ(module->GetPlugIn(), module->GetPlugIn());
	EXPECT_TRUE(std::filesystem::equivalent(module->GetResourceFilePath(), directory + "/ParvolineScriptModel.rsc"));

	// While one module is loaded, Load of a different path returns nil, and the error names both
	// the refused path and the loaded one.
	const std::string other = directory + "/Other" + host::ModuleFileName();
	EXPECT_EQ(host::LoadedModule::Load(other, &error), nil);
	EXPECT_THAT(error, HasSubstr(other));
	EXPECT_THAT(error, HasSubstr(path + " is loaded already"));
}

}  // namespace
