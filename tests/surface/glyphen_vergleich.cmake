# Regenerates the glyph table from the font and fails if it differs from the committed one.
# Variables: ERZEUGER (the generator), SCHRIFT (the font file), TABELLE (the committed table),
# NEU (where the fresh table goes).
if(NOT EXISTS "${SCHRIFT}")
  message(FATAL_ERROR "font file not found (${SCHRIFT}): install fonts-liberation2")
endif()
execute_process(COMMAND "${ERZEUGER}" "${SCHRIFT}" "${NEU}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${status}")
endif()
file(READ "${TABELLE}" alt)
file(READ "${NEU}" neu)
if(NOT alt STREQUAL neu)
  message(FATAL_ERROR "the glyph table differs from what the font gives: compare ${TABELLE} "
                      "with ${NEU}, and copy the new one over if the font was meant to change")
endif()
message(STATUS "glyph table matches the font")
