# The Windows installer of this build's Tauschmatik.exe (target "installer"),
# made with makensis from windows/tauschmatik.nsi: for 32 or 64 bits, as the
# build is.
find_program(MAKENSIS makensis)
if(NOT MAKENSIS)
  return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(bits 64)
else()
  set(bits 32)
endif()
string(REPLACE "," "." dotted_version_numbers "${version_numbers}")
# The licence page shows the text in Windows' own line ends.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
set(installer ${PROJECT_BINARY_DIR}/Tauschmatik-${PROJECT_VERSION}-${bits}bit-Setup.exe)
add_custom_command(OUTPUT ${installer}
  COMMAND ${MAKENSIS} -V2 -DBITS=${bits} -DVERSION=${PROJECT_VERSION} -DVERSION_NUMBERS=${dotted_version_numbers}
          -DPROGRAM=$<TARGET_FILE:Tauschmatik> -DICON=${PROJECT_SOURCE_DIR}/window/resources/tauschmatik.ico
          -DLICENSE=${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
          -DOUTFILE=${installer} ${CMAKE_CURRENT_SOURCE_DIR}/windows/tauschmatik.nsi
  DEPENDS Tauschmatik windows/tauschmatik.nsi ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
  VERBATIM)
add_custom_target(installer DEPENDS ${installer})
