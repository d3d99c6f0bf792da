# The layer table: which source folder may include (and link) which.
#
# Each folder of src/ is a static library.  A folder may include headers of
# its own folder and of the folders before it in NURSE_LAYERS, never of one
# after it; its library links only libraries of those folders.  A sub-folder
# belongs to the layer of the longest entry that starts it (platform/report
# is platform, chart/orders is chart).  Files directly in src/ (main.cpp) are
# app.  Folders not written yet are in the table already, so that the rule
# holds for them from their first file.
#
# Where a lower folder must open a window of a higher one, the lower folder
# exposes a table of hooks that app fills; it never includes the higher one.
set(NURSE_LAYERS
  platform/db
  platform
  core
  components
  patients
  chart
  requests
  charges
  medicines
  results
  discharge
  assessments
  receivables
  app)

# The window folders: each builds on the folders up to chart.  Between two
# window folders only the edges listed in NURSE_WINDOW_EDGES are allowed,
# "<folder>|<folder it may include>" (and the one included must still be
# before the including one in NURSE_LAYERS, so no two include each other):
#   medicines   -> requests  the requesting-doctor picker of a ward request
#   assessments -> requests  the exam lookups of the assessed requests
#   assessments -> charges   the billing state, slip numbers, rate lookups
#                            and pickers the assessment windows bill with
#   receivables -> charges   the same, for the receivable window
# Any other include between window folders (discharge -> charges, results ->
# medicines, ...) fails the layer test: what two windows share belongs in a
# lower folder or a listed edge.
set(NURSE_WINDOW_FOLDERS
  requests
  charges
  medicines
  results
  discharge
  assessments
  receivables)
set(NURSE_WINDOW_EDGES
  "medicines|requests"
  "assessments|requests"
  "assessments|charges"
  "receivables|charges")

# The embedded hospital (schema, procedure bodies, demo data) is reached
# through db::Connection only.  It builds on platform/db alone, and only the
# folders below include its headers or link its library (tests and bench use
# anything).
set(NURSE_HOSPITALDB hospitaldb)
set(NURSE_HOSPITALDB_BASE platform/db)
set(NURSE_HOSPITALDB_USERS app)

# Named exceptions, "<file>|<folder it may include>", each with its reason
# on the line above it.  None at present.
set(NURSE_LAYER_EXCEPTIONS)

# The layer of a path below src/ ("core/format.h", "chart/orders/x.cpp"):
# the table entry it lies in, "hospitaldb", or "" for a folder outside the
# table.
function(nurse_layer_of path out)
  string(FIND "${path}" "/" slash)
  if(slash EQUAL -1)
    set(${out} app PARENT_SCOPE) # a file directly in src/
    return()
  endif()
  set(best "")
  set(bestlen 0)
  foreach(layer IN LISTS NURSE_LAYERS NURSE_HOSPITALDB)
    string(LENGTH "${layer}/" len)
    string(SUBSTRING "${path}" 0 ${len} head)
    if(head STREQUAL "${layer}/" AND len GREATER bestlen)
      set(best ${layer})
      set(bestlen ${len})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Whether a file of layer `from` (its path `file`) may use layer `to`; when
# not, `why` says why.
function(nurse_layer_allows from to file out why)
  set(${why} "" PARENT_SCOPE)
  if(from STREQUAL to)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  foreach(e IN LISTS NURSE_LAYER_EXCEPTIONS)
    if(e STREQUAL "${file}|${to}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(to STREQUAL NURSE_HOSPITALDB)
    if(from IN_LIST NURSE_HOSPITALDB_USERS)
      set(${out} TRUE PARENT_SCOPE)
    else()
      set(${out} FALSE PARENT_SCOPE)
      set(${why} "the embedded hospital is reached through db::Connection only (only ${NURSE_HOSPITALDB_USERS}, tests and bench include it)" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(from STREQUAL NURSE_HOSPITALDB)
    if(to STREQUAL NURSE_HOSPITALDB_BASE)
      set(${out} TRUE PARENT_SCOPE)
    else()
      set(${out} FALSE PARENT_SCOPE)
      set(${why} "the embedded hospital builds on ${NURSE_HOSPITALDB_BASE} only" PARENT_SCOPE)
    endif()
    return()
  endif()
  list(FIND NURSE_LAYERS "${from}" i)
  list(FIND NURSE_LAYERS "${to}" j)
  if(j LESS i)
    if(from IN_LIST NURSE_WINDOW_FOLDERS AND to IN_LIST NURSE_WINDOW_FOLDERS
       AND NOT "${from}|${to}" IN_LIST NURSE_WINDOW_EDGES)
      set(${out} FALSE PARENT_SCOPE)
      set(${why} "${from} may not include ${to}: not an allowed edge between window folders (NURSE_WINDOW_EDGES)" PARENT_SCOPE)
      return()
    endif()
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
    set(${why} "${to} is not below ${from} in the layer table" PARENT_SCOPE)
  endif()
endfunction()
