# Run-time resources beside the executable: icons, the notification sound, settings and catalogs.
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGCAT msgcat REQUIRED)
find_program(PYTHON3 python3 REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(RECURSOS_SALIDA)

# Icons and the sound are drawn by scripts, so the repository holds no binary art.
set(ICONOS flecha_roja.png flecha_verde.png pencil.png basura.png
  campana.png anotacion.png descanso.png stats_8x8.png)
set(ICONOS_SALIDA)
foreach(i ${ICONOS})
  list(APPEND ICONOS_SALIDA ${TARVIK_BIN}/icons/${i})
endforeach()
add_custom_command(OUTPUT ${ICONOS_SALIDA} ${TARVIK_BIN}/sonidos/notificacion.wav
  COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/scripts/dibujar_recursos.py ${TARVIK_BIN}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/dibujar_recursos.py
  COMMENT "Drawing icons and sound")
list(APPEND RECURSOS_SALIDA ${ICONOS_SALIDA} ${TARVIK_BIN}/sonidos/notificacion.wav)

# The program's icon, off duty and at work, at every size the desktop asks for (the window's icon
# set and the tray take theirs from the .ico); the off-duty one also in the hicolor theme's layout
# for the desktop entry (installed from build/hicolor).
set(TARVIK_HICOLOR ${CMAKE_BINARY_DIR}/hicolor)
foreach(n 16 24 32 48 256)
  list(APPEND TARVIK_HICOLOR_SALIDA ${TARVIK_HICOLOR}/${n}x${n}/apps/tarvik.png)
endforeach()
add_custom_command(OUTPUT ${TARVIK_BIN}/icons/tarvik.ico ${TARVIK_HICOLOR_SALIDA}
  COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/scripts/dibujar_icono.py ${RSVG_CONVERT}
    ${CMAKE_SOURCE_DIR}/icons/tarvik.svg ${TARVIK_BIN}/icons/tarvik.ico ${TARVIK_HICOLOR} tarvik
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/dibujar_icono.py ${CMAKE_SOURCE_DIR}/icons/tarvik.svg
  COMMENT "Drawing the program's icon")
add_custom_command(OUTPUT ${TARVIK_BIN}/icons/tarvik_on.ico
  COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/scripts/dibujar_icono.py ${RSVG_CONVERT}
    ${CMAKE_SOURCE_DIR}/icons/tarvik_on.svg ${TARVIK_BIN}/icons/tarvik_on.ico
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/dibujar_icono.py ${CMAKE_SOURCE_DIR}/icons/tarvik_on.svg
  COMMENT "Drawing the program's icon at work")
list(APPEND RECURSOS_SALIDA ${TARVIK_BIN}/icons/tarvik.ico ${TARVIK_BIN}/icons/tarvik_on.ico
  ${TARVIK_HICOLOR_SALIDA})

# Each language's catalog is merged from the fragments in locale/<lang>/*.po.
foreach(lang es en fr)
  file(GLOB PO_FRAGMENTOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/locale/${lang}/*.po)
  set(mo ${TARVIK_BIN}/locale/${lang}/LC_MESSAGES/tarvik.mo)
  set(po_unido ${CMAKE_BINARY_DIR}/po/${lang}/tarvik.po)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po/${lang} ${TARVIK_BIN}/locale/${lang}/LC_MESSAGES
    COMMAND ${MSGCAT} --use-first -o ${po_unido} ${PO_FRAGMENTOS}
    COMMAND ${MSGFMT} --check-format -o ${mo} ${po_unido}
    DEPENDS ${PO_FRAGMENTOS}
    COMMENT "Catalog ${lang}")
  list(APPEND RECURSOS_SALIDA ${mo})
endforeach()

add_custom_command(OUTPUT ${TARVIK_BIN}/ajustes.ini
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/ajustes.ini ${TARVIK_BIN}/ajustes.ini
  DEPENDS ${CMAKE_SOURCE_DIR}/ajustes.ini)
list(APPEND RECURSOS_SALIDA ${TARVIK_BIN}/ajustes.ini)

add_custom_target(recursos ALL DEPENDS ${RECURSOS_SALIDA})
add_dependencies(tarvik recursos)
