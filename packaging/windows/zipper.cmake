# Run by CPack once the installer is packed, and only then: a build whose
# installer failed (a signature refused) leaves no zip either. The zip holds
# the files the installer packs, in its fixed order, dated by the last commit
# (SOURCE_DATE_EPOCH), in a folder of the zip's name.
set(racine ${CPACK_TEMPORARY_DIRECTORY})
# zip -X keeps the DOS time alone (no atime or ctime), read in UTC.
set(epoch $ENV{SOURCE_DATE_EPOCH})
if(NOT epoch)
    string(TIMESTAMP epoch "%s")
endif()
execute_process(COMMAND touch -d @${epoch} -- ${CPACK_IMPEDANCES_FICHIERS} WORKING_DIRECTORY ${racine}
                COMMAND_ERROR_IS_FATAL ANY)
# Its files in one folder named after it, so that "extract here" scatters
# nothing: the staged files reached through a link of that name.
set(zip ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
set(dossier ${CPACK_PACKAGE_DIRECTORY}/_zip)
file(REMOVE ${zip})
file(REMOVE_RECURSE ${dossier})
file(MAKE_DIRECTORY ${dossier})
file(CREATE_LINK ${racine} ${dossier}/${CPACK_PACKAGE_FILE_NAME} SYMBOLIC)
list(TRANSFORM CPACK_IMPEDANCES_FICHIERS PREPEND ${CPACK_PACKAGE_FILE_NAME}/ OUTPUT_VARIABLE chemins)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q ${zip} -- ${chemins}
                WORKING_DIRECTORY ${dossier} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${dossier})
