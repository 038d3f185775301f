# Hace las capturas de las ventanas con PROGRAMA en CAPTURAS, copia a DESTINO/img las que
# nombra el HTML (img/NOMBRE.png) y escribe DESTINO/index.html sin los párrafos de las que
# faltan (ventanas que aún no tienen captura: se dice cuáles, sin fallar, y el manual no
# muestra un dibujo roto en su lugar). Que las capturas fallen sí para la compilación: el
# manual mostraría lo de antes.
#
# Una carpeta de aplicación vacía (CARPETA): las capturas usan los ajustes de ejemplo y nunca
# los de quien compila. Sin detector de fugas: en la compilación con sanitizadores, las de las
# bibliotecas del sistema no deben parar la compilación.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          ${PROGRAMA} --carpeta ${CARPETA} --capturas ${CAPTURAS}
  RESULT_VARIABLE resultado
  OUTPUT_QUIET
  ERROR_VARIABLE errores)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "Las capturas para el manual fallaron (${resultado}):\n${errores}")
endif()
file(READ ${HTML} html)
string(REGEX MATCHALL "img/[A-Za-z0-9_.-]+\\.png" nombradas "${html}")
list(REMOVE_DUPLICATES nombradas)
set(faltan)
foreach(ruta ${nombradas})
  get_filename_component(nombre ${ruta} NAME)
  if(EXISTS ${CAPTURAS}/${nombre})
    file(COPY ${CAPTURAS}/${nombre} DESTINATION ${DESTINO}/img)
  else()
    list(APPEND faltan ${nombre})
    string(REPLACE "." "\\." patron "${nombre}")
    string(REGEX REPLACE "<p><img src=\"img/${patron}\"[^>]*></p>\n?" "" html "${html}")
  endif()
endforeach()
file(WRITE ${DESTINO}/index.html "${html}")
if(faltan)
  string(REPLACE ";" ", " faltan "${faltan}")
  message(STATUS "Manual: aún no hay captura de ${faltan}")
endif()
