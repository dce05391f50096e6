# One static library per source folder; its sources are the folder's .cpp files.
# kalo_folder_library(<target> [DEPS <targets>...])
function(kalo_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${_src} ${_hdr})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  target_compile_definitions(${target} PUBLIC $<$<BOOL:${KALO_DESIGN_MODE}>:KALO_DESIGN_MODE=1>)
endfunction()

# One test program per *_test.cpp file of a test folder.
# kalo_folder_tests(<prefix> [DEPS <targets>...])
function(kalo_folder_tests prefix)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    set(_exe ${prefix}_${_name})
    add_executable(${_exe} ${_t})
    target_link_libraries(${_exe} PRIVATE kalo_test_support ${ARG_DEPS} GTest::gtest Qt6::Test)
    # The test list is read when ctest starts, not right after the link: a
    # freshly linked program may still be held by the file system then.
    gtest_discover_tests(${_exe}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=America/Bahia;LC_ALL=C.UTF-8"
      LABELS ${prefix})
  endforeach()
endfunction()
