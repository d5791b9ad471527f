# The man pages, and the Debian package of the two programs: `cmake --build DIR --target
# package` gives formkurve_VERSION_amd64.deb. Its Depends come from the binaries
# (dpkg-shlibdeps, in dpkg-dev).
include(GNUInstallDirs)

# Man pages carry the project version; installed gzipped (-n: no name or time stamp inside).
set(fk_man_seiten)
foreach(seite formkurve.1 formkurve-export.1)
  set(roh ${CMAKE_CURRENT_BINARY_DIR}/man/${seite})
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${seite}.in ${roh} @ONLY)
  add_custom_command(OUTPUT ${roh}.gz
                     COMMAND gzip -9nkf ${roh}
                     DEPENDS ${roh}
                     COMMENT "gzip ${seite}")
  list(APPEND fk_man_seiten ${roh}.gz)
endforeach()
add_custom_target(fk_man ALL DEPENDS ${fk_man_seiten})
install(FILES ${fk_man_seiten} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME formkurve)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching program: sine input, characteristic curves, Fourier analysis")
# CPack indents each line for the control file. (No semicolons: CMake would split there.)
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A sinusoidal input drives one of fifteen static characteristic curves.\n"
       "The program draws the characteristic, the input and the output waveform,\n"
       "constructs the output point by point and analyses it: Fourier coefficients\n"
       "up to n = 200, RMS value, DC component, distortion factor and powers.\n"
       "German user interface. formkurve-export gives the same analysis (text, JSON,\n"
       "CSV) and pictures (PNG, SVG) on the command line.")
set(FK_PAKET_BETREUER "Formkurve <formkurve@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FK_PAKET_BETREUER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The picture's text is "Arial"; Liberation Sans has its metrics. Qt's own dialogs and
# buttons speak German with Qt's translations; without them they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Installed programs without their debug information.
set(CPACK_STRIP_FILES ON)
include(CPack)
