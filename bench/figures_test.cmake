# The test of figures.cmake itself: a stand-in benchmark (a shell printing what a row gives)
# whose figures are "first second third". Only the run that ends well printing exactly those,
# in that order, passes.
#
#   cmake -P figures_test.cmake
set(rows
  "passes|printf 'first 1.000\\nsecond 2.500\\nthird 0.000\\n'"
  "fails: ends badly after every figure|printf 'first 1.000\\nsecond 2.500\\nthird 0.000\\n' && exit 2"
  "fails: the first figure missing|printf 'second 2.500\\nthird 0.000\\n'"
  "fails: the last figure missing|printf 'first 1.000\\nsecond 2.500\\n'"
  "fails: a figure more|printf 'first 1.000\\nsecond 2.500\\nthird 0.000\\nfourth 4.000\\n'"
  "fails: a figure renamed|printf 'first 1.000\\nsecond_ms 2.500\\nthird 0.000\\n'"
  "fails: two figures swapped|printf 'first 1.000\\nthird 0.000\\nsecond 2.500\\n'"
  "fails: a figure twice|printf 'first 1.000\\nsecond 2.500\\nsecond 2.500\\nthird 0.000\\n'"
  "fails: a value that is no number|printf 'first 1.000\\nsecond nan\\nthird 0.000\\n'"
  "fails: a figure with trailing text|printf 'first 1.000\\nsecond 2.500 ms\\nthird 0.000\\n'"
  "fails: a value with text joined after it|printf 'first 1.000\\nsecond 2.500.1\\nthird 0.000\\n'"
  "fails: a line that is no figure|printf 'first 1.000\\nsecond 2.500\\nwarning: slow\\nthird 0.000\\n'"
  "fails: a figure with text before its name|printf 'first 1.000\\nbench: second 2.500\\nthird 0.000\\n'"
  "fails: a figure with a blank before its name|printf 'first 1.000\\n second 2.500\\nthird 0.000\\n'"
  "fails: nothing printed|true")
set(wrong)
foreach(row IN LISTS rows)
  string(FIND "${row}" "|" bar)
  string(SUBSTRING "${row}" 0 ${bar} name)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${row}" ${from} -1 script)
  execute_process(COMMAND ${CMAKE_COMMAND} -DBENCH=/bin/sh "-DARGS=-c,${script}" -DFIGURES=first,second,third
    -P ${CMAKE_CURRENT_LIST_DIR}/figures.cmake
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(name STREQUAL "passes")
    set(expected "0")
  else()
    set(expected "1")
  endif()
  if(NOT status STREQUAL expected)
    list(APPEND wrong "${name} (the check ended with ${status})")
  endif()
endforeach()
if(wrong)
  string(REPLACE ";" "\n  " wrong "${wrong}")
  message(FATAL_ERROR "The check of the figures went wrong for:\n  ${wrong}")
endif()
