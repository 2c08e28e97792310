# CLI11 and nlohmann-json for the Windows cross build: their Debian headers, without /usr/include.
#
# Both libraries are header-only and portable, but -I/usr/include would put glibc's headers in front
# of MinGW's. So the cross build gets a folder of its own that holds only links to the two libraries'
# header folders, and app/CMakeLists.txt is given it as SLOTWRIGHT_CLI11_INCLUDE_DIR and
# SLOTWRIGHT_JSON_INCLUDE_DIR. Native builds find the libraries as usual.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()

set(SLOTWRIGHT_HOST_INCLUDE_DIR /usr/include CACHE PATH
    "Host folder holding the CLI and nlohmann header folders, for cross builds")
set(slotwright_third_party_include ${PROJECT_BINARY_DIR}/third-party-include)
file(MAKE_DIRECTORY ${slotwright_third_party_include})
foreach(header_folder CLI nlohmann)
  if(NOT EXISTS ${SLOTWRIGHT_HOST_INCLUDE_DIR}/${header_folder})
    message(FATAL_ERROR "${SLOTWRIGHT_HOST_INCLUDE_DIR}/${header_folder} is missing "
                        "(Debian packages libcli11-dev and nlohmann-json3-dev)")
  endif()
  file(CREATE_LINK ${SLOTWRIGHT_HOST_INCLUDE_DIR}/${header_folder}
       ${slotwright_third_party_include}/${header_folder} SYMBOLIC)
endforeach()
set(SLOTWRIGHT_CLI11_INCLUDE_DIR ${slotwright_third_party_include} CACHE PATH "" FORCE)
set(SLOTWRIGHT_JSON_INCLUDE_DIR ${slotwright_third_party_include} CACHE PATH "" FORCE)
