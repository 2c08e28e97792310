# Runs the 64-bit Windows programs of a MinGW build under wine64, so CTest can run the tests here.
# The 32-bit build needs wine32, which these machines' kernels may not run: its tests run in a
# guest instead (scripts/guest-tests.sh), not through CTest.
if(NOT (CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_HOST_UNIX) OR CMAKE_CROSSCOMPILING_EMULATOR)
  return()
endif()
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  return()
endif()

# Every build folder gets a Wine prefix of its own (cmake/wine-run.sh).
set(slotwright_wine_prefix ${PROJECT_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh --prefix ${slotwright_wine_prefix})

# The window tests run at each DPI of cmake/window-test-dpis.txt (the list the test guest reads
# too), each in a prefix of its own; -DSLOTWRIGHT_WINE_DPIS="96;192" names others for one build.
# The list in force is written into the build folder for scripts/windows-tests.sh.
set(SLOTWRIGHT_WINE_DPIS "" CACHE STRING
    "DPIs at which the window tests run under Wine (empty: those of cmake/window-test-dpis.txt)")
set(slotwright_window_test_dpis ${SLOTWRIGHT_WINE_DPIS})
if(NOT slotwright_window_test_dpis)
  set(dpi_list ${CMAKE_CURRENT_LIST_DIR}/window-test-dpis.txt)
  file(STRINGS ${dpi_list} slotwright_window_test_dpis REGEX "^[0-9]+$")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dpi_list})
endif()
list(JOIN slotwright_window_test_dpis "\n" dpi_lines)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/window-test-dpis.txt CONTENT "${dpi_lines}\n")
