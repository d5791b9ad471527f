# Writes the C++ form of the controls' table (src/app/steuerelemente.json) to ZIEL:
#   fk_steuerelemente_schreiben(<json> <header>)
function(fk_steuerelemente_schreiben json ziel)
  file(READ "${json}" inhalt)
  string(JSON anzahl LENGTH "${inhalt}" steuerelemente)
  set(zeilen "")
  math(EXPR letzte "${anzahl} - 1")
  foreach(i RANGE ${letzte})
    string(JSON e GET "${inhalt}" steuerelemente ${i})
    foreach(feld id art text folgt name)
      string(JSON ${feld} GET "${e}" ${feld})
      string(REPLACE "\\" "\\\\" ${feld} "${${feld}}")
      string(REPLACE "\"" "\\\"" ${feld} "${${feld}}")
    endforeach()
    # Optional columns: a row without them has no tooltip and no pressed state.
    foreach(feld tipp gedrueckt)
      string(JSON ${feld} ERROR_VARIABLE fehlt GET "${e}" ${feld})
      if(fehlt)
        set(${feld} "")
      endif()
      string(REPLACE "\\" "\\\\" ${feld} "${${feld}}")
      string(REPLACE "\"" "\\\"" ${feld} "${${feld}}")
    endforeach()
    if(gedrueckt STREQUAL "")
      set(gedrueckt nichts)
    endif()
    string(JSON tab GET "${e}" tab)
    set(ort "")
    foreach(k RANGE 3)
      string(JSON wert GET "${e}" ort ${k})
      list(APPEND ort "${wert}")
    endforeach()
    list(JOIN ort ", " ort)
    if(folgt STREQUAL "")
      set(folgt nichts)
    endif()
    string(APPEND zeilen
           "    {\"${id}\", TArt::${art}, {${ort}}, \"${text}\", ${tab}, TFolgt::${folgt}, \"${name}\", \"${tipp}\", TGedrueckt::${gedrueckt}},\n")
  endforeach()
  set(text "// Written by the build from src/app/steuerelemente.json; edit that file, not this one.
#pragma once

#include <array>

namespace fk {

inline constexpr std::array<TSteuerelement, ${anzahl}> steuerelemente{{
${zeilen}}};

}  // namespace fk
")
  # Rewritten only when it changes, so an unchanged table rebuilds nothing.
  file(CONFIGURE OUTPUT "${ziel}" CONTENT "${text}" @ONLY)
endfunction()
