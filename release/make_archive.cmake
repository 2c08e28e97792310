# Packs the release archive the same, byte for byte, whoever makes it, wherever and whenever:
# fixed permissions, entries in name order, every entry time taken from SOURCE_DATE_EPOCH (the
# commit's time, set by scripts/release), dates in UTC, root as the owner.
# The texts get CR LF line ends and, but for the licence, a UTF-8 byte-order mark, so that Notepad
# shows them; @VERSION@ in them becomes the version.
# Run with -DVERSION, -DPROGRAMS, -DTEXTS, -DLICENSE, -DSTAGE and -DARCHIVE (release/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)

if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must hold the release's time in seconds since 1970 "
                      "(scripts/release takes the commit's)")
endif()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${PROGRAMS} DESTINATION ${STAGE}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)
string(ASCII 239 187 191 byte_order_mark)
foreach(text IN LISTS TEXTS LICENSE)
  get_filename_component(name ${text} NAME)
  file(READ ${text} content)
  if(NOT text STREQUAL LICENSE)
    string(PREPEND content "${byte_order_mark}")
  endif()
  file(CONFIGURE OUTPUT ${STAGE}/${name} CONTENT "${content}" @ONLY NEWLINE_STYLE CRLF)
  file(CHMOD ${STAGE}/${name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()

set(names)
foreach(file IN LISTS PROGRAMS TEXTS LICENSE)
  get_filename_component(name ${file} NAME)
  list(APPEND names ${name})
endforeach()
list(SORT names)

# The entries are owned by root whoever packs them: a user who is not root packs under fakeroot.
set(as_root)
execute_process(COMMAND id -u OUTPUT_VARIABLE user_id OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT user_id STREQUAL "0")
  find_program(FAKEROOT fakeroot REQUIRED)
  set(as_root ${FAKEROOT})
endif()
get_filename_component(archive_folder ${ARCHIVE} DIRECTORY)
file(MAKE_DIRECTORY ${archive_folder})
file(REMOVE ${ARCHIVE})
execute_process(
  COMMAND ${as_root} ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C.UTF-8
          ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip -- ${names}
  WORKING_DIRECTORY ${STAGE}
  COMMAND_ERROR_IS_FATAL ANY)
