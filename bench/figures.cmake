# The test of one benchmark: it runs in its short form (--short) and must end well, its
# standard output one "name value" line for each of its figures, in the order given, and
# nothing else. The values are not judged: the short form times nothing worth reading.
#
#   cmake -DBENCH=<executable> -DARGS=<arguments, comma-separated> -DFIGURES=<names, comma-separated>
#         -P figures.cmake
string(REPLACE "," ";" args "${ARGS}")
string(REPLACE "," ";" expected "${FIGURES}")
execute_process(COMMAND ${BENCH} ${args} --short
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE ";" " " shown "${BENCH};${args};--short")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${shown} ended with ${status}\n${err}\nIt printed:\n${out}")
endif()

string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(printed)
foreach(line IN LISTS lines)
  if(line MATCHES "^([a-z0-9_]+) (-?[0-9]+\\.[0-9]+)$")
    list(APPEND printed ${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "${shown} printed a line that is no figure: \"${line}\"")
  endif()
endforeach()
if(NOT printed STREQUAL expected)
  string(REPLACE ";" " " printed "${printed}")
  string(REPLACE ";" " " expected "${expected}")
  message(FATAL_ERROR "${shown} printed the figures\n  ${printed}\nin place of\n  ${expected}")
endif()
message(STATUS "${shown} printed every figure:\n${out}")
