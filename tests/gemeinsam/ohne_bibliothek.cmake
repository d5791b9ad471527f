# Fails if the program named by PROGRAMM needs a library whose file name matches the regular
# expression MUSTER (e.g. "sndfile|FLAC" for libsndfile.so.1, libFLAC.so.12): reads its dynamic
# section with readelf -d and looks at the NEEDED entries. WAS names the kind in the messages.
foreach(variable PROGRAMM MUSTER WAS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "-D${variable}=... is missing")
  endif()
endforeach()
execute_process(COMMAND readelf -d "${PROGRAMM}" OUTPUT_VARIABLE abschnitt
                RESULT_VARIABLE status ERROR_VARIABLE fehler)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf -d ${PROGRAMM} failed: ${fehler}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" eintraege "${abschnitt}")
list(LENGTH eintraege anzahl)
# A dynamically linked program needs the C library at least: an empty list means we did not
# read what we meant to.
if(anzahl EQUAL 0 OR NOT abschnitt MATCHES "\\[libc\\.so")
  message(FATAL_ERROR "no NEEDED entries read from ${PROGRAMM}:\n${abschnitt}")
endif()
foreach(eintrag IN LISTS eintraege)
  if(eintrag MATCHES "\\[lib(${MUSTER})[.-]")
    message(FATAL_ERROR "${PROGRAMM} needs ${WAS}: ${eintrag}")
  endif()
endforeach()
message(STATUS "${anzahl} libraries needed, no ${WAS}")
