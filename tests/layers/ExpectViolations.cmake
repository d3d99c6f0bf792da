# Runs the layer check on the fixture folder `bad/`, whose files break the
# table on purpose, and fails unless the check fails naming each of them.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/bad
                        -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckLayers.cmake
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a folder that breaks the table")
endif()
set(expected
  "core/reads_the_main_window.cpp:6: core includes app/mdiOrMenu.h: app is not below core"
  "patients/opens_the_database.cpp:2: patients includes hospitaldb/hospitaldb.h: the embedded hospital is reached through db::Connection only"
  "patients/opens_the_database.cpp:3: patients includes ../app/windows.h: write includes from src/"
  "hospitaldb/shows_a_message.cpp:2: hospitaldb includes platform/messages.h: the embedded hospital builds on platform/db only"
  "gadgets/outside.h: the folder gadgets is not in the layer table"
  "discharge/reaches_a_charge_window.cpp:4: discharge includes charges/frmCharge.h: discharge may not include charges"
  "6 include(s) against the layer table")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not report: ${line}")
  endif()
endforeach()
foreach(fine chart/orders/fine.cpp assessments/bills.cpp)
  string(FIND "${out}" "${fine}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check reported an allowed include of ${fine}")
  endif()
endforeach()
