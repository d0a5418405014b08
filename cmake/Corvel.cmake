# Warnings for the project's own code: on, and errors.
# At -O3 (Release) GCC 12 inlines std::string far enough to report overlapping copies and
# overflows that cannot happen (GCC bugs 105329, 105651): those few stay warnings there, so
# that an optimised build builds; every other build, the CI's included, keeps them errors.
function(corvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<CONFIG:Release,MinSizeRel>>:-Wno-error=restrict;-Wno-error=stringop-overflow;-Wno-error=stringop-overread;-Wno-error=array-bounds>)
endfunction()

# A library of one layer: sources in the calling folder, headers included as "folder/Name.h".
function(corvel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)  # a layer of headers only, so far
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  corvel_warnings(${name})
endfunction()

# A GoogleTest suite run by CTest.
function(corvel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} corvel_testsupport GTest::gtest_main GTest::gmock)
  corvel_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A layer's library from every .cpp file of its folder, except the Qt widgets (*Widget.cpp),
# which go into the widget library (corvel_widgets), and the Qt platform (Qt*.cpp).
function(corvel_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "Widgets?\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/Qt[^/]*\\.cpp$")
  corvel_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# A test suite from every .cpp file of the calling folder but the widget tests (*WidgetTest.cpp),
# which form the folder's widget suite (corvel_widget_test_folder).
function(corvel_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "WidgetTest\\.cpp$")
  if(sources)  # a suite folder without tests yet builds nothing
    corvel_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  endif()
endfunction()

# The widget suite of the calling folder: every *WidgetTest.cpp, with the widgets and QTest, run
# offscreen. Nothing without Qt.
function(corvel_widget_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT CORVEL_WITH_QT OR NOT TARGET corvel_widgets)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*WidgetTest.cpp)
  if(sources)
    corvel_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS} corvel_widgets Qt6::Test)
    target_compile_definitions(${name} PRIVATE CORVEL_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  endif()
endfunction()
