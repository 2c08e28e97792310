# Runs the 64-bit Windows programs of a MinGW build under wine64, so CTest can run the tests here.
# The 32-bit build needs wine32, which these machines cannot run: its tests stay off.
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

# The build makes the prefix (wineboot takes a while), so that CTest's test discovery, which
# runs each test program with a short time limit, finds it ready.
if(SLOTWRIGHT_TESTS)
  add_custom_command(
    OUTPUT ${slotwright_wine_prefix}/.slotwright-ready
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --setup
    COMMENT "Creating the Wine prefix for the tests (once per build folder)"
    VERBATIM)
  add_custom_target(slotwright_wine_prefix ALL DEPENDS ${slotwright_wine_prefix}/.slotwright-ready)
endif()
