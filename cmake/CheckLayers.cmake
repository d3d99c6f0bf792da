cmake_minimum_required(VERSION 3.25)
# Checks every include of the sources below SOURCE_DIR against the layer
# table (Layers.cmake).  Run as a test:
#   cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake
# Each include against the table is printed as
#   <file>:<line>: <layer> includes <header>: <why>
# and the script fails when there is one.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR is not set")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.inc)
list(SORT files)
set(violations "")
set(checked 0)
foreach(file IN LISTS files)
  nurse_layer_of("${file}" from)
  if(from STREQUAL "")
    get_filename_component(folder "${file}" DIRECTORY)
    list(APPEND violations "${file}: the folder ${folder} is not in the layer table (cmake/Layers.cmake)")
    continue()
  endif()
  # One list item per line: the characters a CMake list treats specially
  # (; [ ] \) are blanked first, so that the numbering holds.
  file(READ ${SOURCE_DIR}/${file} content)
  string(REGEX REPLACE "[][;\\]" " " content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    math(EXPR checked "${checked} + 1")
    if(header MATCHES "(^|/)\\.\\./")
      list(APPEND violations "${file}:${n}: ${from} includes ${header}: write includes from src/, without ../")
      continue()
    endif()
    if(NOT header MATCHES "/")
      continue() # beside the including file: its own folder
    endif()
    nurse_layer_of("${header}" to)
    if(to STREQUAL "")
      if(EXISTS ${SOURCE_DIR}/${header})
        list(APPEND violations "${file}:${n}: ${from} includes ${header}: its folder is not in the layer table")
      endif()
      continue() # not one of the program's headers
    endif()
    nurse_layer_allows("${from}" "${to}" "${file}" ok why)
    if(NOT ok)
      list(APPEND violations "${file}:${n}: ${from} includes ${header}: ${why}")
    endif()
  endforeach()
endforeach()

list(LENGTH violations count)
if(count GREATER 0)
  foreach(v IN LISTS violations)
    message("${v}")
  endforeach()
  message(FATAL_ERROR "${count} include(s) against the layer table (cmake/Layers.cmake)")
endif()
list(LENGTH files nfiles)
message("Layers hold: ${checked} includes in ${nfiles} files")
