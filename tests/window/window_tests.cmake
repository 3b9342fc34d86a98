# The real-window suite: one CTest test per scenario and size of tests/window/scenarios.py
# (Window.PlayStartsTheFight@540x960), each with its own X display. Needs the game built, and
# Xvfb, openbox, xdotool, xprop and ImageMagick's import (scripts/bootstrap installs them).
find_program(NB_PYTHON3 python3)
find_program(NB_XVFB Xvfb)
if(NOT NB_PYTHON3 OR NOT NB_XVFB)
  message(WARNING "python3 or Xvfb missing: the real-window tests are left out (run scripts/bootstrap)")
  return()
endif()
set(NB_WINDOW_DIR ${CMAKE_CURRENT_LIST_DIR})
# The list is read from scenarios.py, so a scenario moved there registers at the next build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${NB_WINDOW_DIR}/scenarios.py ${NB_WINDOW_DIR}/run.py)
execute_process(COMMAND ${NB_PYTHON3} ${NB_WINDOW_DIR}/run.py --list
  OUTPUT_VARIABLE NB_WINDOW_SCENARIOS RESULT_VARIABLE NB_WINDOW_LISTED)
if(NOT NB_WINDOW_LISTED EQUAL 0)
  message(FATAL_ERROR "tests/window/run.py --list failed")
endif()
string(REPLACE "\n" ";" NB_WINDOW_SCENARIOS "${NB_WINDOW_SCENARIOS}")
foreach(line ${NB_WINDOW_SCENARIOS})
  separate_arguments(pair UNIX_COMMAND "${line}")
  list(GET pair 0 name)
  list(GET pair 1 size)
  add_test(NAME Window.${name}@${size}
    COMMAND ${NB_PYTHON3} ${NB_WINDOW_DIR}/run.py --game $<TARGET_FILE:numbrawl> ${name} ${size})
  set_tests_properties(Window.${name}@${size} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "NB_WINDOW_ARTIFACTS=${PROJECT_BINARY_DIR}/window-artifacts;SDL_AUDIODRIVER=dummy")
endforeach()
