# Builds the two floor probes: the one that includes downwards must compile, the one that
# includes a higher floor must fail on exactly that include.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target floor_probe_down
                RESULT_VARIABLE down OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT down EQUAL 0)
  message(FATAL_ERROR "The downward probe does not compile:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target floor_probe_up
                RESULT_VARIABLE up OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(up EQUAL 0)
  message(FATAL_ERROR "The sql floor compiled an include of the import floor.")
endif()
# gcc says "import/excel.h: No such file", clang "'import/excel.h' file not found".
if(NOT out MATCHES "import/excel\\.h(: No such file|' file not found)")
  message(FATAL_ERROR "The upward probe failed for another reason:\n${out}")
endif()
message(STATUS "The sql floor refuses import/excel.h.")
