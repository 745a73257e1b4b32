# Helpers shared by tests/ and bench/.
include(GoogleTest)

# One test program per folder: tests/<dir>/*.cpp links the engine only (which proves the
# engine needs no GUI); tests/<dir>/ui/*.cpp links the windows too.
function(velora_add_test_folder dir)
  get_filename_component(name ${dir} NAME)
  file(GLOB engine_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(engine_sources)
    add_executable(test_${name} ${engine_sources})
    target_link_libraries(test_${name} PRIVATE velora_test_support velora_test_main_core)
    target_precompile_headers(test_${name} REUSE_FROM velora_test_main_core)
    velora_register_tests(test_${name})
  endif()
  file(GLOB ui_sources CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h)
  if(ui_sources)
    add_executable(test_${name}_ui ${ui_sources})
    target_link_libraries(test_${name}_ui PRIVATE velora_test_support velora_ui velora_test_main_ui)
    target_precompile_headers(test_${name}_ui REUSE_FROM velora_test_main_ui)
    velora_register_tests(test_${name}_ui)
  endif()
endfunction()

function(velora_register_tests target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${target}_TESTS)
  # gtest_discover_tests flattens PROPERTIES, so an ENVIRONMENT list of several variables would
  # keep only the first one: set the environment from a script included after the discovery.
  set(env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;VELORA_SOURCE_DIR=${CMAKE_SOURCE_DIR};VELORA_BUILD_DIR=${CMAKE_BINARY_DIR}")
  set(env_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${env_script}
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${env}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
endfunction()
