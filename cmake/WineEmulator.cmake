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

# The window tests run at each of these DPIs (100 % and 150 % scaling), each in a prefix of its own.
set(SLOTWRIGHT_WINE_DPIS "96;144" CACHE STRING "DPIs at which the window tests run under Wine")

# The build makes the prefixes (wineboot takes a while), so that CTest's test discovery, which
# runs each test program with a short time limit, finds them ready.
if(SLOTWRIGHT_TESTS)
  set(ready_marks)
  foreach(dpi IN LISTS SLOTWRIGHT_WINE_DPIS)
    set(prefix ${slotwright_wine_prefix})
    if(NOT dpi EQUAL 96)
      string(APPEND prefix -${dpi}dpi)
    endif()
    add_custom_command(
      OUTPUT ${prefix}/.slotwright-ready
      COMMAND ${CMAKE_COMMAND} -E env SLOTWRIGHT_DPI=${dpi} ${CMAKE_CROSSCOMPILING_EMULATOR} --setup
      COMMENT "Creating the Wine prefix for the tests at ${dpi} dpi (once per build folder)"
      VERBATIM)
    list(APPEND ready_marks ${prefix}/.slotwright-ready)
  endforeach()
  add_custom_target(slotwright_wine_prefix ALL DEPENDS ${ready_marks})
endif()
