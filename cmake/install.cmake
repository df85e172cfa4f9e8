# cmake --install BUILD --prefix P: the program in P/bin, its map files in
# P/share/tamberlo/Data, and what a desktop needs to offer it: the menu entry,
# icons, software-centre data and the manual page.
include(GNUInstallDirs)

set(TAMBERLO_SCREENSHOT_BASE_URL "https://tamberlo.example/screenshots" CACHE STRING
    "Where docs/screenshots is published (the software-centre data links the pictures there)")

# The program looks for Data beside itself, then in ../share/tamberlo/Data,
# then here: the prefix it was built for.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/files.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             TAMBERLO_INSTALLED_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/tamberlo/Data")

set(ICON_OUT ${GEN}/icons)
set(TAMBERLO_ICON_SIZES 32 48 64 128 256)
set(ICON_FILES "")
foreach(size ${TAMBERLO_ICON_SIZES})
  list(APPEND ICON_FILES ${ICON_OUT}/tamberlo-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${ICON_FILES}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/artgen/artgen.py --out ${ICON_OUT} --only icons
  DEPENDS ${CMAKE_SOURCE_DIR}/content/art/cg.py ${CMAKE_SOURCE_DIR}/content/art/chars.py
          ${CMAKE_SOURCE_DIR}/content/art/chars.txt ${CMAKE_SOURCE_DIR}/tools/artgen/artgen.py
  COMMENT "Painting the menu icons")
add_custom_target(desktop_icons ALL DEPENDS ${ICON_FILES})

set(METAINFO ${GEN}/org.tamberlo.tamberlo.metainfo.xml)
set(SCREENSHOT_BASE_URL ${TAMBERLO_SCREENSHOT_BASE_URL})
configure_file(${CMAKE_SOURCE_DIR}/dist/org.tamberlo.tamberlo.metainfo.xml.in ${METAINFO} @ONLY)

install(TARGETS tamberlo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${DATA_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tamberlo/Data
        FILES_MATCHING PATTERN "*.dat")
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.tamberlo.tamberlo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/tamberlo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${TAMBERLO_ICON_SIZES})
  install(FILES ${ICON_OUT}/tamberlo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tamberlo.png)
endforeach()
