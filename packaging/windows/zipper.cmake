# Run by CPack once the installer is packed, and only then: a build whose
# installer failed (a signature refused) leaves no zip either. The zip holds
# the files the installer packs, in its fixed order, dated by the last commit
# (SOURCE_DATE_EPOCH).
set(racine ${CPACK_TEMPORARY_DIRECTORY})
# zip -X keeps the DOS time alone (no atime or ctime), read in UTC.
set(epoch $ENV{SOURCE_DATE_EPOCH})
if(NOT epoch)
    string(TIMESTAMP epoch "%s")
endif()
execute_process(COMMAND touch -d @${epoch} -- ${CPACK_IMPEDANCES_FICHIERS} WORKING_DIRECTORY ${racine}
                COMMAND_ERROR_IS_FATAL ANY)
set(zip ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q ${zip} -- ${CPACK_IMPEDANCES_FICHIERS}
                WORKING_DIRECTORY ${racine} COMMAND_ERROR_IS_FATAL ANY)
