# Run by CPack once the files are staged, before the Debian package is packed:
# the licence and the release history under Debian's names, the manual page
# that names them, each compressed as Debian ships them (best compression, no
# name or date inside).
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/${CPACK_IMPEDANCES_DOCDIR})
set(page ${usr}/${CPACK_IMPEDANCES_MANDIR}/man1/impedances-ligne.1)
file(RENAME ${doc}/LICENSE ${doc}/copyright)
file(COPY_FILE ${CPACK_IMPEDANCES_PAGE_DEBIAN} ${page})
# As install() gives it, not the configured copy's mode (the builder's umask).
file(CHMOD ${page} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
foreach(fichier ${doc}/changelog ${page})
    execute_process(COMMAND ${CPACK_IMPEDANCES_GZIP} -9n ${fichier} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
