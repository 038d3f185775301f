# La instalación como programa de escritorio de Debian y su paquete (cpack -G DEB).
#
#   bin/pedidos-veldra
#   libexec/pedidos-veldra/pedidos-veldra-ventanas   el programa con las ventanas
#   share/pedidos-veldra/            lo que la compilación deja en VELDRA_RECURSOS: origen,
#                                    plantilla, IMAGEN, manual, instalacion.ini.ejemplo
#   share/applications/pedidos-veldra.desktop
#   share/icons/hicolor/scalable/apps/pedidos-veldra.svg
#   share/metainfo/ve.veldra.PedidosVeldra.metainfo.xml
#   share/doc/pedidos-veldra/        copyright y changelog.Debian.gz
#   share/man/man1/pedidos-veldra.1.gz
#
# El programa busca sus recursos y el de ventanas desde su propia carpeta
# (../share/pedidos-veldra, ../libexec/pedidos-veldra), así que vale cualquier prefijo.
include(GNUInstallDirs)
set(escritorio ${CMAKE_SOURCE_DIR}/recursos/escritorio)

install(TARGETS pedidos-veldra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# libexec tal cual, no CMAKE_INSTALL_LIBEXECDIR: el programa lo busca ahí.
install(TARGETS pedidos-veldra-ventanas RUNTIME DESTINATION libexec/pedidos-veldra)
# La carpeta entera tal como queda al compilar: lo que añade cada parte del programa a
# VELDRA_RECURSOS se instala sin otra regla.
install(DIRECTORY ${VELDRA_RECURSOS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pedidos-veldra)
install(FILES ${escritorio}/pedidos-veldra.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${escritorio}/pedidos-veldra.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${escritorio}/ve.veldra.PedidosVeldra.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian pide el copyright, el changelog y la página de manual comprimidos sin fecha
# dentro (gzip -n).
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
set(man_gz ${CMAKE_BINARY_DIR}/pedidos-veldra.1.gz)
add_custom_command(OUTPUT ${changelog_gz} ${man_gz}
  COMMAND gzip -9 -n -c ${escritorio}/changelog > ${changelog_gz}
  COMMAND gzip -9 -n -c ${escritorio}/pedidos-veldra.1 > ${man_gz}
  DEPENDS ${escritorio}/changelog ${escritorio}/pedidos-veldra.1 VERBATIM)
add_custom_target(documentos_debian ALL DEPENDS ${changelog_gz} ${man_gz})
install(FILES ${escritorio}/copyright ${changelog_gz}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pedidos-veldra)
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pedidos-veldra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Equipo de Pedidos VELDRA")
set(CPACK_PACKAGE_CONTACT "Equipo de Pedidos VELDRA <pedidos@veldra.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hojas de pedido y pedidos para VeldraNet")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Escribe la hoja de pedido de una empresa con los productos elegidos y,
si se pide, el catálogo digital; lee la hoja que devolvió el cliente y
crea el pedido en las tablas de VeldraNet.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Las bibliotecas enlazadas las halla dpkg-shlibdeps; se añade lo que se carga al correr:
# la plataforma de Qt, los dibujos SVG, los textos de Qt en castellano, los complementos de
# GStreamer del botón de audio y la letra de los dibujos.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-dejavu-core")
include(CPack)
