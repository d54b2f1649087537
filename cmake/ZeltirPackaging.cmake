# Icons, desktop integration and the Debian package of the application.
#   cmake --install <build> --strip        installs into CMAKE_INSTALL_PREFIX
#   cpack --config <build>/CPackConfig.cmake   builds zeltir-hub_<version>_<arch>.deb
# Everything the package carries is installed in the component "hub"; install rules of
# other targets (tools, tests) stay out of the package.
if(NOT ZELTIR_WINDOW)
  return()
endif()

include(GNUInstallDirs)
add_subdirectory(icons)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(zeltir_packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(zeltir_icons ${CMAKE_CURRENT_BINARY_DIR}/icons)

install(TARGETS zeltir-hub RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT hub)
install(FILES ${zeltir_packaging}/${ZELTIR_IDENTIFIER}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT hub)
install(FILES ${zeltir_packaging}/${ZELTIR_IDENTIFIER}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT hub)
foreach(icon IN ITEMS "32x32:32x32" "128x128:128x128" "256x256:128x128@2x")
  string(REPLACE ":" ";" icon "${icon}")
  list(GET icon 0 theme_size)
  list(GET icon 1 file)
  install(FILES ${zeltir_icons}/${file}.png RENAME ${ZELTIR_IDENTIFIER}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${theme_size}/apps COMPONENT hub)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/icons/zeltir-hub.svg RENAME ${ZELTIR_IDENTIFIER}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT hub)

# The manual page and the changelog ship compressed, without a time stamp in the gzip header.
set(zeltir_compressed)
foreach(source IN ITEMS zeltir-hub.1 debian/changelog)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name})
  set(output ${copy}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${zeltir_packaging}/${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${zeltir_packaging}/${source}
    COMMENT "Compressing ${name}")
  list(APPEND zeltir_compressed ${output})
endforeach()
add_custom_target(zeltir_packaging_files ALL DEPENDS ${zeltir_compressed})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/zeltir-hub.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT hub)
install(FILES ${zeltir_packaging}/debian/copyright
              ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zeltir-hub COMPONENT hub)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zeltir-hub)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ZELTIR)
set(CPACK_PACKAGE_CONTACT "ZELTIR <hub@zeltir.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ihr Kundenportal in einem eigenen Fenster")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${zeltir_packaging}/debian/description)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_CURRENT_BINARY_DIR};${PROJECT_NAME};hub;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The engine runs its web processes through these two programs; the
# application refuses to start without them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "bubblewrap, xdg-dbus-proxy")
# German spell-checking of the portal's text fields; without a dictionary
# it stays off.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-de-de")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

if(ZELTIR_TESTS)
  add_subdirectory(tests/packaging)
endif()
