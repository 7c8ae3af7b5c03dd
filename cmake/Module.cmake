# The plug-in module ParvolineScriptModel: the plug-in's code and the SDK's plug-in shell. It
# exports GetPlugIn and nothing else, and links only against the host's run-time library.
file(GLOB PARVO_MODULE_SOURCES CONFIGURE_DEPENDS
	${PROJECT_SOURCE_DIR}/plugin/*.cpp
	${PROJECT_SOURCE_DIR}/scripting/*.cpp
	${PROJECT_SOURCE_DIR}/sdk/shell/*.cpp)

add_library(ParvolineScriptModel MODULE ${PARVO_MODULE_SOURCES})
set_target_properties(ParvolineScriptModel PROPERTIES
	PREFIX ""
	CXX_VISIBILITY_PRESET hidden
	VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(ParvolineScriptModel PRIVATE
	${PROJECT_SOURCE_DIR}/plugin
	${PROJECT_SOURCE_DIR}/scripting
	${PROJECT_SOURCE_DIR}/companion)
target_link_libraries(ParvolineScriptModel PRIVATE parvo_sdk PMRuntime parvo_warnings)
add_dependencies(ParvolineScriptModel parvo_resources)

# On Windows GetPlugIn is the only symbol marked for export, so it is the export table's only entry.
if(NOT WIN32)
	# Hidden visibility still leaves weak instantiations of the standard library exported; the
	# version script keeps GetPlugIn alone.
	set(PARVO_VERSION_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/ParvolineScriptModel.map)
	target_link_options(ParvolineScriptModel PRIVATE -Wl,--version-script=${PARVO_VERSION_SCRIPT})
	set_property(TARGET ParvolineScriptModel APPEND PROPERTY LINK_DEPENDS ${PARVO_VERSION_SCRIPT})
endif()
