# `make package`: a Debian package of the program and velmora-admin, their
# pages, the desktop entry, the icon and the AppStream data, under /usr.

set(velmora_pkg ${CMAKE_SOURCE_DIR}/share/package)
install(FILES ${velmora_pkg}/th.velmora.Velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${velmora_pkg}/th.velmora.Velmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${velmora_pkg}/velmora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian wants the copyright and a changelog compressed without a time stamp.
set(velmora_doc ${CMAKE_INSTALL_DATADIR}/doc/velmora)
configure_file(${velmora_pkg}/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  execute_process(COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_BINARY_DIR}/package/changelog)
  install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz DESTINATION ${velmora_doc})
endif()
install(FILES ${velmora_pkg}/copyright DESTINATION ${velmora_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION}.0)
set(CPACK_PACKAGE_VENDOR Orvanta)
set(CPACK_PACKAGE_CONTACT "Orvanta <support@orvanta.co.th>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Thai cash, credit and hire-purchase sales program")
# CPack puts the summary on the first line itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A sales and back-office program in Thai for small shops and service
businesses that sell for cash, on credit and on hire purchase: documents
under flat-rate tax or VAT, hire-purchase contracts and installments,
billing, tax reports, registers and stock. Data lives in a local SQLite
file or on a shared PostgreSQL server.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no library link names: the two database drivers Qt loads by name,
# the Thai fonts the windows and forms are set in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, fonts-thai-tlwg")
# pg_dump and pg_restore for backups on a server; the desktop's opener for
# help pages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "postgresql-client, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
